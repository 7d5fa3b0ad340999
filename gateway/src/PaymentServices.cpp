/*
 * Member services for checking and paying bills, topping up, and reading the cash accounts and the
 * ledger. Bills and orders are looked up through commerce and filtered to the signed-in member, so
 * a foreign id answers UnknownRecord. Wallet and card payments start at payInformation, which
 * hands over a transaction number or the merchant details. Balance payments settle at once through
 * commerce.pay. The allowances of a single order are computed here, while company allowances come
 * from commerce.
 */
#include "PaymentServices.h"

#include "FieldReader.h"
#include "WalletKey.h"

namespace gateway {

namespace {

using nlohmann::json;

// A top-up larger than this is a typing slip, not a payment.
constexpr Cents kMaxTopUp = 100000000;  // 1 000 000.00

// Monthly allowances that come with a lease of desks or offices, per workplace.
constexpr int kMeetingHoursPerWorkplaceMonth = 4;
// Both allowances count per workplace and per leased month.
constexpr int kPrintsPerWorkplaceMonth = 100;

// The member's own bill, or none: another member's bill is as unknown as a made-up one.
Bill* ownBill(ServiceContext& context, const std::string& billId) {
    Bill* bill = context.world.commerce().bill(billId);
    return bill != nullptr && bill->userId == context.member().userId ? bill : nullptr;
}

Reply validate(ServiceContext& context) {
    FieldReader fields(context.body);
    auto billId = fields.id("bill_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    const Bill* bill = ownBill(context, *billId);
    if (bill == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    // "Y" only while commerce still counts the bill as payable; an unknown or foreign bill is an
    // error rather than "N".
    bool payable = context.world.commerce().payable(*bill);
    return Reply::success({{"validate_status", payable ? "Y" : "N"}});
}

// What the wallet or the card plug-in needs to pay a bill.
Reply payInformation(ServiceContext& context) {
    FieldReader fields(context.body);
    auto type = fields.filledText("pay_type");
    auto billId = fields.id("bill_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    auto payType = parsePayType(*type);
    // Balance pay types are refused here; those payments go through QN_APP_ACCOUNT_PAY.
    if (!payType || isBalance(*payType)) return Reply::failure(ErrorCode::BadField);
    Commerce& commerce = context.world.commerce();
    const Bill* bill = ownBill(context, *billId);
    if (bill == nullptr || !commerce.payable(*bill))
        return Reply::failure(ErrorCode::UnknownRecord);
    // A card payment gets a fresh transaction number for this bill, and an empty number answers
    // MalformedRequest. The wallet instead gets the merchant ids and the key text, and fails the
    // same way when commerce has no wallet key.
    if (*payType == PayType::Card) {
        std::string transaction = commerce.issueTransaction(bill->id);
        if (transaction.empty()) return Reply::failure(ErrorCode::MalformedRequest);
        return Reply::success({{"tn", transaction}});
    }
    const WalletKey* key = commerce.walletKey();
    if (key == nullptr) return Reply::failure(ErrorCode::MalformedRequest);
    const Merchant& merchant = commerce.seed().merchant;
    return Reply::success({{"partner_id", merchant.partnerId},
                           {"seller_id", merchant.sellerId},
                           {"return_url", merchant.notifyUrl},
                           {"rsa_pri_key", key->privateKeyText()}});
}

Reply payFromBalance(ServiceContext& context) {
    FieldReader fields(context.body);
    auto type = fields.filledText("pay_type");
    auto billId = fields.id("bill_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    auto payType = parsePayType(*type);
    if (!payType || !isBalance(*payType)) return Reply::failure(ErrorCode::BadField);
    Bill* bill = ownBill(context, *billId);
    if (bill == nullptr) return Reply::failure(ErrorCode::UnknownRecord);
    // A refusal from pay is passed on unchanged. On success, the balance shown is read after
    // payment, from the member or from the member's company.
    if (auto refusal = context.world.commerce().pay(*bill, *payType, context.world,
                                                    localMinute(context.now))) {
        return Reply::failure(*refusal);
    }
    Member& member = context.member();
    bool personal = *payType == PayType::PersonalBalance;
    Cents left = personal ? member.balance : context.world.company(member.companyId)->balance;
    return Reply::success(
        {{"pay_info", std::string("支付成功，已从") + (personal ? "个人" : "公司") +
                          "资金账户支付￥" + money::format(bill->amount) + "，余额￥" +
                          money::format(left)}});
}

Reply topUp(ServiceContext& context) {
    FieldReader fields(context.body);
    auto value = fields.id("recharge_val");
    auto kind = fields.filledText("score_type");
    auto userId = fields.userId("user_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    Member& member = context.member();
    // user_id must be the signed-in member's own id; a mismatch answers NotSignedIn.
    if (*userId != member.userId) return Reply::failure(ErrorCode::NotSignedIn);
    auto amount = money::parse(*value);
    // The parsed amount is in cents; zero, negative amounts and anything above kMaxTopUp are
    // BadField.
    if (!amount || *amount <= 0 || *amount > kMaxTopUp) return Reply::failure(ErrorCode::BadField);
    std::string companyId;
    // COMPANY_CASH needs the member to belong to a company; PERSONAL_CASH leaves companyId empty.
    if (*kind == "COMPANY_CASH") {
        if (member.companyId.empty()) return Reply::failure(ErrorCode::UnknownRecord);
        companyId = member.companyId;
    } else if (*kind != "PERSONAL_CASH") {
        return Reply::failure(ErrorCode::BadField);
    }
    // Only a bill is made here and no balance changes; its id and number are answered so the app
    // can pay it.
    const Bill& bill = context.world.commerce().addTopUp(member.userId, companyId, *amount,
                                                         localMinute(context.now));
    return Reply::success({{"bill_id", bill.id},
                           {"order_num", bill.topUpNumber},
                           {"order_amount", money::format(bill.amount)}});
}

Reply personalAccount(ServiceContext& context) {
    const Member& member = context.member();
    bool opened = context.world.commerce().hasPersonalAccount(member.userId);
    // account_val is null, not zero, when commerce reports no personal account.
    return Reply::success(
        {{"account_val", opened ? json(money::format(member.balance)) : json(nullptr)}});
}

json orderAccount(const Order& order, const Commerce& commerce) {
    // Only monthly workplace leases earn allowances, counted as products times lease months. Two
    // desks for 3 months give 6 units, 24 meeting hours and 600 prints. Meeting and by-day orders
    // earn 0, and the total and remaining values are reported equal.
    int allowanceUnits = order.meeting || order.byDay
                             ? 0
                             : static_cast<int>(order.productIds.size()) * order.leaseCount;
    int hours = kMeetingHoursPerWorkplaceMonth * allowanceUnits;
    int prints = kPrintsPerWorkplaceMonth * allowanceUnits;
    return {{"account_val", money::format(commerce.paidAmount(order))},
            {"deposit_val", money::format(order.deposit)},
            {"mr_total", hours},
            {"mr_val", hours},
            {"print_total", prints},
            {"print_val", prints}};
}

// The company's cash account, or one order's when "order_header_id" names it.
Reply cashAccount(ServiceContext& context) {
    FieldReader fields(context.body);
    auto headerId = fields.optionalText("order_header_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    const Commerce& commerce = context.world.commerce();
    Member& member = context.member();
    // A blank or whitespace-only header id means the company account; a non-blank one must name an
    // order of this member.
    if (headerId && !trimmed(*headerId).empty()) {
        Order* order = context.world.commerce().order(trimmed(*headerId));
        if (order == nullptr || order->userId != member.userId) {
            return Reply::failure(ErrorCode::UnknownRecord);
        }
        return Reply::success(orderAccount(*order, commerce));
    }
    const Company* company = context.world.company(member.companyId);
    // A member of no company has no company account to show.
    if (member.companyId.empty() || company == nullptr) return Reply::success(nullptr);
    CompanyAccount extras;
    // Without a company account record, the deposit and allowances come from a default-built
    // CompanyAccount.
    if (const CompanyAccount* account = commerce.companyAccount(company->id)) extras = *account;
    return Reply::success({{"account_val", money::format(company->balance)},
                           {"deposit_val", money::format(extras.deposit)},
                           {"mr_total", extras.meetingHoursTotal},
                           {"mr_val", extras.meetingHoursLeft},
                           {"print_total", extras.printTotal},
                           {"print_val", extras.printLeft}});
}

// Every movement of the member's money, or those of one order.
Reply consumption(ServiceContext& context) {
    FieldReader fields(context.body);
    auto orderId = fields.optionalText("order_id");
    if (!fields.ok()) return Reply::failure(ErrorCode::BadField);
    const Commerce& commerce = context.world.commerce();
    std::int64_t userId = context.member().userId;
    // A blank order_id lists every ledger entry of the member; a non-blank one must be the
    // member's own order and narrows the ledger to it.
    std::string headerId = trimmed(orderId.value_or(""));
    if (!headerId.empty()) {
        Order* order = context.world.commerce().order(headerId);
        if (order == nullptr || order->userId != userId) {
            return Reply::failure(ErrorCode::UnknownRecord);
        }
    }
    json rows = json::array();
    for (const LedgerEntry* entry : commerce.ledgerOf(userId, headerId)) {
        rows.push_back({{"record_id", entry->id},
                        {"order_id", entry->orderHeaderId},
                        {"bill_id", entry->billId},
                        {"record_type", entry->kind},
                        {"pay_type", entry->payType ? wireName(*entry->payType) : ""},
                        {"account_type", entry->account},
                        {"amount", money::format(entry->amount)},
                        {"record_time", formatLocalMinute(entry->at)},
                        {"record_desc", entry->description}});
    }
    return Reply::success(rows);
}

}  // namespace

void PaymentServices::install(ServiceRegistry& registry) {
    registry.add("QN_APP_PAY_VALIDATE", Access::Member, validate);
    registry.add("QN_APP_PAY", Access::Member, payInformation);
    registry.add("QN_APP_ACCOUNT_PAY", Access::Member, payFromBalance);
    registry.add("QN_APP_SCORE_RECHARGE", Access::Member, topUp);
    registry.add("QN_APP_PERSON_ACCOUNT", Access::Member, personalAccount);
    registry.add("QN_APP_SCORE_SUM", Access::Member, cashAccount);
    registry.add("QN_APP_SCORE_DETAIL", Access::Member, consumption);
}

}  // namespace gateway
