/*
 * Keeps the demo's orders, bills, cash-account ledger, card transactions and wallet key, and moves
 * money between bills and the member and company balances held in the World. start first checks
 * every reference in the seed against the World, then replays each seeded order through
 * placeSeeded, which quotes it, rejects double bookings, fills the booker, calls place and marks
 * the seeded payments or cancellation. Later, pay and cancel change bill states, debit or credit
 * balances and append ledger entries, while status derives an order's state from its bills and the
 * clock. One counter numbers every id, and per-member and global caps prune old top-ups,
 * cancellations, ledger entries and transactions.
 */
#include "Commerce.h"

#include <algorithm>
#include <cstdio>

#include "Crypto.h"
#include "OrderQuote.h"
#include "WalletKey.h"
#include "World.h"

namespace gateway {

namespace {

// Card transactions are asked for freely; past this many, the oldest give way.
constexpr std::size_t kMaxTransactions = 10000;

bool isWeekend(CivilDate day) {
    // Maps day serials to 0 for Sunday through 6 for Saturday, with serial 0 landing on 4. The
    // added 7 lifts C++'s negative remainder: serial -1 gives -1 % 7 = -1, then (-1 + 7 + 4) % 7 =
    // 3, the Wednesday before.
    long long weekday = ((day.serial() % 7) + 7 + 4) % 7;  // 1970-01-01 was a Thursday
    return weekday == 0 || weekday == 6;
}

std::string compactDate(CivilDate day) {
    char text[16];
    // Eight digits with no separators; snprintf truncates rather than overruns if a year ever
    // needs more than four digits.
    std::snprintf(text, sizeof text, "%04d%02d%02d", day.year, day.month, day.day);
    return text;
}

// The cash account a payment type moves money in; none for the wallet and cards.
const char* accountOf(std::optional<PayType> type) {
    // An empty optional compares unequal to any enumerator, so no payment type falls through to
    // the empty account.
    if (type == PayType::PersonalBalance) return "PERSONAL_CASH";
    if (type == PayType::CompanyBalance) return "COMPANY_CASH";
    return "";
}

bool inCodeTable(const World& world, const char* kind, const std::string& code) {
    const auto* table = world.codeTable(kind);
    // An unknown table kind yields a null table, and then no code counts as valid.
    return table != nullptr && std::any_of(table->begin(), table->end(),
                                           [&](const CodeRow& row) { return row.code == code; });
}

}  // namespace

std::optional<PayType> parsePayType(std::string_view text) {
    // Exact, case-sensitive matches of the wire names; any other text gives none, which callers
    // treat as an invalid pay_type.
    if (text == "Alipay") return PayType::Wallet;
    if (text == "UnionPay") return PayType::Card;
    if (text == "pay-PERSONALACCOUNT") return PayType::PersonalBalance;
    if (text == "pay-COMPAYACCOUNT") return PayType::CompanyBalance;
    return std::nullopt;
}

const char* wireName(PayType type) {
    switch (type) {
        case PayType::Wallet:
            return "Alipay";
        case PayType::Card:
            return "UnionPay";
        case PayType::PersonalBalance:
            return "pay-PERSONALACCOUNT";
        case PayType::CompanyBalance:
            return "pay-COMPAYACCOUNT";
    }
    // Reached only for a value outside the enumerators, since every case returns.
    return "";
}

const char* wireName(OrderStatus status) {
    switch (status) {
        case OrderStatus::WaitForPay:
            return "WAIT_FOR_PAY";
        case OrderStatus::PartlyPaid:
            return "PTLY_PD";
        case OrderStatus::AllPaid:
            return "ALL_PAID";
        case OrderStatus::CheckedIn:
            return "CHECKED_IN";
        case OrderStatus::Finished:
            return "FINISHED";
        case OrderStatus::Cancelled:
            return "CANCEL";
    }
    return "";
}

std::vector<Cents> instalmentPlan(Cents rent, Cents deposit, int months) {
    // A single payment, or months of zero or less, pays rent and deposit at once.
    if (months <= 1) return {rent + deposit};
    // Floors each share to whole yuan: rent 100000 cents over 3 months gives 100000 / 300 = 333,
    // times 100 = 33300 cents.
    Cents share = rent / (Cents{100} * months) * 100;
    std::vector<Cents> plan(static_cast<std::size_t>(months), share);
    // The first bill takes the rest: with a deposit of 20000, 120000 - 2 × 33300 = 53400, so 53400
    // + 33300 + 33300 adds back to 120000.
    plan[0] = rent + deposit - share * (months - 1);
    return plan;
}

Commerce::Commerce() = default;
Commerce::~Commerce() = default;

std::optional<std::string> Commerce::start(CommerceSeed seed, World& world, TimePoint now) {
    // The seed is stored before any check, so room, vendor and companyAccount answer from it even
    // when a later check fails.
    seed_ = std::move(seed);
    for (std::size_t i = 0; i < seed_.rooms.size(); ++i) {
        if (world.site(seed_.rooms[i].siteId) == nullptr) {
            return "meeting_rooms[" + std::to_string(i) + "].project_id: names no site";
        }
    }
    for (const auto& [siteId, hours] : seed_.siteHours) {
        if (world.site(siteId) == nullptr)
            return "opening_hours.sites." + siteId + ": names no site";
    }
    for (std::size_t i = 0; i < seed_.companies.size(); ++i) {
        if (world.company(seed_.companies[i].companyId) == nullptr) {
            return "companies[" + std::to_string(i) + "].company_id: names no company";
        }
    }
    for (std::int64_t userId : seed_.withoutPersonalAccount) {
        if (world.memberById(userId) == nullptr) {
            return "without_personal_account: " + std::to_string(userId) + " names no member";
        }
        withoutPersonalAccount_.insert(userId);
    }
    for (std::size_t i = 0; i < seed_.vendors.size(); ++i) {
        const Vendor& vendor = seed_.vendors[i];
        std::string where = "vendors[" + std::to_string(i) + "]";
        if (!inCodeTable(world, "SERVICES_CATALOG", vendor.catalog)) {
            return where + ".services_catalog: not a code of SERVICES_CATALOG";
        }
        // Absent city ids leave nothing to check.
        for (const std::string& cityId : vendor.cityIds.value_or(std::vector<std::string>{})) {
            if (world.city(cityId) == nullptr) {
                return where + ".city_ids: " + cityId + " names no city";
            }
        }
    }
    // Converted once so every seeded order, however long placing takes, is placed relative to the
    // same day.
    LocalMinute today = localMinute(now);
    for (std::size_t i = 0; i < seed_.orders.size(); ++i) {
        // A copy, so startDay can step forward for each repeat: startDay 2, repeat 3, step 7
        // places orders 2, 9 and 16 days after today. A repeat of zero or less places none.
        SeededOrder seeded = seed_.orders[i];
        for (int r = 0; r < seed_.orders[i].repeat; ++r) {
            if (auto problem = placeSeeded(seeded, i, world, today)) return problem;
            seeded.startDay += seeded.repeatStepDays;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Commerce::placeSeeded(const SeededOrder& seeded, std::size_t index,
                                                 World& world, LocalMinute now) {
    std::string where = "orders[" + std::to_string(index) + "]";
    const Member* member = world.memberById(seeded.userId);
    if (member == nullptr) return where + ".user_id: names no member";
    // Seeded start days are offsets from today, possibly negative for past leases.
    CivilDate startDay = dayOf(now).plusDays(seeded.startDay);

    Order order;
    order.userId = seeded.userId;
    order.byDay = seeded.byDay;
    std::vector<Cents> amounts;
    if (seeded.isMeeting()) {
        RoomQuote quote;
        // A truthy result from quoteRoom is taken as failure, and every failure is reported
        // against the conference id.
        if (quoteRoom(world, seeded.conferenceId, startDay, seeded.startMinute, seeded.hours,
                      quote)) {
            return where + ".conference_id: names no meeting room";
        }
        // Checked against orders already placed, so of two clashing seed entries the later one is
        // rejected; a cancelled entry skips the check because roomTaken ignores cancelled orders
        // anyway.
        if (!seeded.cancelled && roomTaken(quote.room->id, quote.start, quote.end)) {
            return where + ": the room is booked twice for that time";
        }
        order.meeting = true;
        order.siteId = quote.room->siteId;
        order.conferenceId = quote.room->id;
        order.start = quote.start;
        order.end = quote.end;
        order.leaseCount = quote.hours;
        order.rent = quote.payAmount;
        order.people = quote.room->capacity;
        amounts = {quote.payAmount};
    } else {
        // Day leases count days inclusively: three days from startDay end on startDay + 2. Monthly
        // leases take their last day from Pricing.
        CivilDate checkout = seeded.byDay ? startDay.plusDays(seeded.days - 1)
                                          : Pricing::monthlyCheckout(startDay, seeded.months);
        WorkplaceQuote quote;
        if (auto error = quoteWorkplaces(world, seeded.productIds, startDay, checkout, seeded.byDay,
                                         quote)) {
            return where + ".products: " + reason(*error);
        }
        for (const std::string& id : seeded.productIds) {
            if (!seeded.cancelled && workplaceTaken(id, startDay, checkout)) {
                return where + ": workplace " + id + " is leased twice at once";
            }
        }
        order.siteId = quote.site->id;
        order.productIds = seeded.productIds;
        // Desks run from midnight of the first day to midnight after checkout, so Order::lastDay
        // (end - 1) gives checkout back.
        order.start = localMinute(startDay, 0);
        order.end = localMinute(checkout.plusDays(1), 0);
        order.leaseCount = quote.lease.count;
        order.rent = quote.rent;
        order.deposit = quote.deposit;
        order.people = quote.people;
        order.instalments = seeded.instalments;
        // The instalment count is the seeded months, so a monthly lease of six months yields six
        // bills.
        amounts = seeded.instalments ? instalmentPlan(quote.rent, quote.deposit, seeded.months)
                                     : std::vector<Cents>{quote.rent + quote.deposit};
    }

    Booker& booker = order.booker;
    booker.phone = member->phone;
    booker.email = member->email;
    // A company booker needs both the World's company and a seeded company account, which supplies
    // the licence number.
    if (seeded.companyBooker) {
        const Company* company = world.company(member->companyId);
        const CompanyAccount* account = companyAccount(member->companyId);
        if (company == nullptr || account == nullptr) {
            return where + ".booker: the member's company has no entry under companies";
        }
        booker.company = true;
        booker.customer = company->name;
        booker.identityType = "BUSINESS_LICENSE";
        booker.identityNo = account->licenceNumber;
        booker.contacts = member->userName;
    } else {
        booker.customer = member->userName;
        booker.identityType = member->identityCardType;
        booker.identityNo = member->identityCardNumber;
    }
    // An empty invoice type means the booker asked for no invoice.
    if (!seeded.invoiceType.empty()) {
        if (!inCodeTable(world, "INVOICE_TYPE", seeded.invoiceType)) {
            return where + ".invoice_type: not a code of INVOICE_TYPE";
        }
        booker.invoice = true;
        booker.invoiceType = seeded.invoiceType;
    }

    // Only the member's company id is checked here; whether that company exists is left to the
    // earlier checks of the seed.
    if (seeded.paidWith == "pay-COMPAYACCOUNT" && member->companyId.empty()) {
        return where + ".paid_with: the member has no company";
    }

    // Made three days ahead at ten in the morning, and never later than yesterday.
    LocalMinute made = std::min(order.start - 3 * kMinutesPerDay + 10 * 60,
                                localMinute(dayOf(now).plusDays(-1), 10 * 60));
    // `made` becomes the order's created minute and the date inside its order number.
    Order& placed = place(std::move(order), amounts, made);
    // The first paidBills bills are marked paid in due order. paidBills must not exceed the number
    // of bills, and paidWith must be a valid wire name whenever any bill is paid, since the index
    // and the dereference are unchecked.
    for (int i = 0; i < seeded.paidBills; ++i) {
        Bill& bill = bills_.at(placed.billIds[static_cast<std::size_t>(i)]);
        PayType type = *parsePayType(seeded.paidWith);
        bill.state = BillState::Paid;
        bill.paidWith = type;
        // Thirty minutes after the order was made, each later instalment one minute later so their
        // ledger entries keep due order.
        bill.paidAt = made + 30 + i;
        if (type == PayType::CompanyBalance) bill.paidFromCompany = member->companyId;
        // The seeded balances are what is left after these payments.
        record({nextId("RC"), placed.userId, placed.headerId, bill.id, "PAY", type, accountOf(type),
                bill.amount, bill.paidAt, "订单 " + placed.number + " 付款"});
    }
    // Cancelled eight and a half hours after making; every bill turns Void, even those just marked
    // paid, and no refund is recorded, matching the seeded balances.
    if (seeded.cancelled) {
        placed.cancelled = made + 8 * 60 + 30;
        for (const std::string& id : placed.billIds) bills_.at(id).state = BillState::Void;
    }
    return std::nullopt;
}

// Linear search over the seed; the pointer stays valid until start replaces the seed.
const MeetingRoom* Commerce::room(const std::string& conferenceId) const {
    for (const MeetingRoom& room : seed_.rooms) {
        if (room.id == conferenceId) return &room;
    }
    return nullptr;
}

const Vendor* Commerce::vendor(const std::string& navigationId) const {
    for (const Vendor& vendor : seed_.vendors) {
        if (vendor.id == navigationId) return &vendor;
    }
    return nullptr;
}

const CompanyAccount* Commerce::companyAccount(const std::string& companyId) const {
    for (const CompanyAccount& account : seed_.companies) {
        if (account.companyId == companyId) return &account;
    }
    return nullptr;
}

OpeningHours Commerce::openingHours(const std::string& siteId, CivilDate day) const {
    auto it = seed_.siteHours.find(siteId);
    // Sites without their own hours use the seed's default week.
    const WeekHours& week = it == seed_.siteHours.end() ? seed_.defaultHours : it->second;
    if (!isWeekend(day)) return week.weekdays;
    // A closed day opens and closes at once: no time can be booked.
    return week.weekends.value_or(OpeningHours{week.weekdays.open, week.weekdays.open});
}

// The pointer stays valid across inserts into the map and dies only when forgetOldCancellations
// erases the order.
Order* Commerce::order(const std::string& headerId) {
    auto it = orders_.find(headerId);
    return it == orders_.end() ? nullptr : &it->second;
}

Bill* Commerce::bill(const std::string& billId) {
    auto it = bills_.find(billId);
    return it == bills_.end() ? nullptr : &it->second;
}

const Bill* Commerce::bill(const std::string& billId) const {
    auto it = bills_.find(billId);
    return it == bills_.end() ? nullptr : &it->second;
}

std::vector<const Order*> Commerce::ordersOf(std::int64_t userId) const {
    std::vector<const Order*> found;
    for (const auto& [id, order] : orders_) {
        if (order.userId == userId) found.push_back(&order);
    }
    // Newest first by creation minute; seeded orders can share a minute, so the sequence breaks
    // the tie and keeps the order stable.
    std::sort(found.begin(), found.end(), [](const Order* a, const Order* b) {
        if (a->created != b->created) return a->created > b->created;
        return a->sequence > b->sequence;
    });
    return found;
}

std::vector<const Order*> Commerce::meetingsOf(std::int64_t userId) const {
    std::vector<const Order*> found;
    for (const auto& [id, order] : orders_) {
        // Cancelled meetings are left out, and the rest are listed soonest first.
        if (order.userId == userId && order.meeting && !order.cancelled) found.push_back(&order);
    }
    std::sort(found.begin(), found.end(), [](const Order* a, const Order* b) {
        if (a->start != b->start) return a->start < b->start;
        return a->sequence < b->sequence;
    });
    return found;
}

int Commerce::paidBills(const Order& order) const {
    int paid = 0;
    for (const std::string& id : order.billIds) {
        // at() throws if an order lists a bill that is gone; bills are erased only together with
        // their cancelled order.
        if (bills_.at(id).state == BillState::Paid) ++paid;
    }
    return paid;
}

Cents Commerce::paidAmount(const Order& order) const {
    Cents paid = 0;
    for (const std::string& id : order.billIds) {
        const Bill& bill = bills_.at(id);
        if (bill.state == BillState::Paid) paid += bill.amount;
    }
    return paid;
}

OrderStatus Commerce::status(const Order& order, LocalMinute now) const {
    // Checks run in this order: a cancellation wins, then unpaid bills, then the clock. Two of
    // three bills paid gives PartlyPaid whatever the time; all paid with now in [start, end) gives
    // CheckedIn.
    if (order.cancelled) return OrderStatus::Cancelled;
    int paid = paidBills(order);
    if (paid == 0) return OrderStatus::WaitForPay;
    if (paid < static_cast<int>(order.billIds.size())) return OrderStatus::PartlyPaid;
    if (now < order.start) return OrderStatus::AllPaid;
    if (now < order.end) return OrderStatus::CheckedIn;
    return OrderStatus::Finished;
}

bool Commerce::cancellable(const Order& order, LocalMinute now) const {
    OrderStatus current = status(order, now);
    // A partly paid instalment order, or one already running or over, cannot be cancelled.
    return current == OrderStatus::WaitForPay || current == OrderStatus::AllPaid;
}

const Bill& Commerce::currentBill(const Order& order) const {
    for (const std::string& id : order.billIds) {
        const Bill& bill = bills_.at(id);
        if (bill.state == BillState::Open) return bill;
    }
    // With no bill open the last one stands for the order; an order is expected to carry at least
    // one bill.
    return bills_.at(order.billIds.back());
}

bool Commerce::payable(const Bill& bill) const {
    if (bill.state != BillState::Open) return false;
    // Top-ups belong to no order, so an open one is always payable.
    if (bill.isTopUp()) return true;
    auto it = orders_.find(bill.orderHeaderId);
    if (it == orders_.end() || it->second.cancelled) return false;
    // Instalments are paid in turn.
    return currentBill(it->second).id == bill.id;
}

bool Commerce::workplaceTaken(const std::string& productId, CivilDate first, CivilDate last) const {
    for (const auto& [id, order] : orders_) {
        if (order.cancelled || order.meeting) continue;
        if (std::find(order.productIds.begin(), order.productIds.end(), productId) ==
            order.productIds.end()) {
            continue;
        }
        // Inclusive day ranges overlap when each starts no later than the other ends: an existing
        // lease of days 5 to 9 clashes with a request for days 9 to 12.
        if (order.firstDay() <= last && first <= order.lastDay()) return true;
    }
    return false;
}

bool Commerce::roomTaken(const std::string& conferenceId, LocalMinute start,
                         LocalMinute end) const {
    for (const auto& [id, order] : orders_) {
        if (order.cancelled || !order.meeting || order.conferenceId != conferenceId) continue;
        // Half-open minute ranges: a meeting ending at minute 600 does not clash with one starting
        // at 600.
        if (order.start < end && start < order.end) return true;
    }
    return false;
}

std::string Commerce::nextId(const char* prefix) {
    // Pre-increments the one counter shared by every prefix, so the first id ends in 100001 and no
    // two ids of any kind share a number.
    return prefix + std::to_string(++counter_);
}

Order& Commerce::place(Order order, const std::vector<Cents>& billAmounts, LocalMinute now) {
    order.headerId = nextId("OH");
    // The sequence is the counter value just used for the header id, so it also orders orders by
    // making.
    order.sequence = counter_;
    order.number = "QN" + compactDate(dayOf(now)) + std::to_string(counter_);
    order.created = now;
    order.billIds.clear();
    for (std::size_t i = 0; i < billAmounts.size(); ++i) {
        Bill bill;
        bill.id = nextId("BL");
        bill.userId = order.userId;
        bill.orderHeaderId = order.headerId;
        bill.instalment = static_cast<int>(i) + 1;
        // Instalments fall due on the lease's first day and then one calendar month apart each,
        // clipped to shorter months by plusMonths.
        bill.due = order.firstDay().plusMonths(static_cast<int>(i));
        bill.amount = billAmounts[i];
        order.billIds.push_back(bill.id);
        bills_[bill.id] = bill;
    }
    // The id is copied before the order is moved into the map.
    std::string id = order.headerId;
    return orders_[id] = std::move(order);
}

Bill& Commerce::addTopUp(std::int64_t userId, const std::string& companyId, Cents amount,
                         LocalMinute now) {
    // Pruned before adding, so a member holds at most kKeptTopUps top-ups afterwards: with 50
    // held, one is dropped and the new one makes 50 again.
    forgetOldTopUps(userId);
    Bill bill;
    bill.id = nextId("BL");
    bill.sequence = counter_;
    bill.topUpNumber = "CZ" + compactDate(dayOf(now)) + std::to_string(counter_);
    bill.userId = userId;
    bill.due = dayOf(now);
    bill.amount = amount;
    bill.companyTopUp = !companyId.empty();
    bill.companyId = companyId;
    std::string id = bill.id;
    return bills_[id] = std::move(bill);
}

void Commerce::record(LedgerEntry entry) {
    // Global cap: the oldest entry gives way, so entries stay in recording order.
    if (ledger_.size() >= kKeptLedgerEntries) ledger_.erase(ledger_.begin());
    ledger_.push_back(std::move(entry));
}

void Commerce::forgetOldTopUps(std::int64_t userId) {
    std::vector<const Bill*> topUps;
    for (const auto& [id, bill] : bills_) {
        // Paid and open top-ups alike count towards the cap.
        if (bill.isTopUp() && bill.userId == userId) topUps.push_back(&bill);
    }
    if (topUps.size() < kKeptTopUps) return;
    std::sort(topUps.begin(), topUps.end(),
              [](const Bill* a, const Bill* b) { return a->sequence < b->sequence; });
    std::vector<std::string> gone;
    // Drops the oldest until kKeptTopUps - 1 remain: with 60 held, indexes 0 to 10 go and 49 stay.
    for (std::size_t i = 0; i + kKeptTopUps <= topUps.size(); ++i) {
        gone.push_back(topUps[i]->id);
    }
    for (const std::string& id : gone) bills_.erase(id);
}

void Commerce::forgetOldCancellations(std::int64_t userId) {
    std::vector<const Order*> cancelled;
    for (const auto& [id, order] : orders_) {
        if (order.userId == userId && order.cancelled) cancelled.push_back(&order);
    }
    if (cancelled.size() <= kKeptCancellations) return;
    std::sort(cancelled.begin(), cancelled.end(), [](const Order* a, const Order* b) {
        // Oldest cancellation first, the sequence breaking ties within a minute.
        if (*a->cancelled != *b->cancelled) return *a->cancelled < *b->cancelled;
        return a->sequence < b->sequence;
    });
    std::vector<std::string> gone;
    // Keeps exactly kKeptCancellations: with 101 held, only index 0 goes.
    for (std::size_t i = 0; i + kKeptCancellations < cancelled.size(); ++i) {
        gone.push_back(cancelled[i]->headerId);
    }
    for (const std::string& id : gone) {
        // The order's bills go with it; ledger entries naming them stay.
        for (const std::string& billId : orders_.at(id).billIds) bills_.erase(billId);
        orders_.erase(id);
    }
}

std::optional<ErrorCode> Commerce::debit(const Bill& bill, PayType type, World& world,
                                         std::string& company) {
    Member* member = world.memberById(bill.userId);
    if (member == nullptr) return ErrorCode::UnknownRecord;
    if (type == PayType::PersonalBalance) {
        // Members listed without a personal account cannot pay from one until a personal top-up
        // opens it.
        if (!hasPersonalAccount(member->userId)) return ErrorCode::UnknownRecord;
        if (member->balance < bill.amount) return ErrorCode::BalanceTooLow;
        member->balance -= bill.amount;
        return std::nullopt;
    }
    // Reached only for the company balance, since pay calls this for balance types alone.
    Company* account = world.company(member->companyId);
    if (member->companyId.empty() || account == nullptr) return ErrorCode::UnknownRecord;
    if (account->balance < bill.amount) return ErrorCode::BalanceTooLow;
    account->balance -= bill.amount;
    // The paying company is reported so a later refund returns to it even if the member changes
    // company.
    company = account->id;
    return std::nullopt;
}

std::optional<ErrorCode> Commerce::pay(Bill& bill, PayType type, World& world, LocalMinute now) {
    // Also rejects bills already paid, voided or refunded, and any instalment that is not the
    // order's first open one.
    if (!payable(bill)) return ErrorCode::UnknownRecord;
    // A top-up moves money into a balance; paying it from one would go round in a circle.
    if (bill.isTopUp() && isBalance(type)) return ErrorCode::BadField;
    std::string company;
    if (isBalance(type)) {
        // Debited before the bill is marked, so a refusal leaves the bill open and nothing
        // recorded.
        if (auto refusal = debit(bill, type, world, company)) return refusal;
    }
    bill.state = BillState::Paid;
    bill.paidWith = type;
    bill.paidFromCompany = company;
    bill.paidAt = now;
    if (!bill.isTopUp()) {
        const Order& order = orders_.at(bill.orderHeaderId);
        record({nextId("RC"), bill.userId, order.headerId, bill.id, "PAY", type, accountOf(type),
                bill.amount, now, "订单 " + order.number + " 付款"});
        return std::nullopt;
    }
    if (bill.companyTopUp) {
        if (Company* target = world.company(bill.companyId)) target->balance += bill.amount;
    } else if (Member* member = world.memberById(bill.userId)) {
        member->balance += bill.amount;
        // A personal top-up gives a member listed without a personal account one from now on.
        withoutPersonalAccount_.erase(member->userId);
    }
    record({nextId("RC"), bill.userId, "", bill.id, "RECHARGE", type,
            bill.companyTopUp ? "COMPANY_CASH" : "PERSONAL_CASH", bill.amount, now,
            "充值 " + bill.topUpNumber});
    return std::nullopt;
}

void Commerce::cancel(Order& order, World& world, LocalMinute now) {
    for (const std::string& id : order.billIds) {
        Bill& bill = bills_.at(id);
        // Open bills are voided with no money moved; Void and Refunded bills are skipped, so
        // cancelling twice refunds nothing twice.
        if (bill.state == BillState::Open) {
            bill.state = BillState::Void;
            continue;
        }
        if (bill.state != BillState::Paid) continue;
        bill.state = BillState::Refunded;
        if (bill.paidWith == PayType::PersonalBalance) {
            // Balance payments are credited back, a company payment to the company that paid it;
            // wallet and card refunds only get a ledger entry.
            if (Member* member = world.memberById(bill.userId)) member->balance += bill.amount;
        } else if (bill.paidWith == PayType::CompanyBalance) {
            if (Company* company = world.company(bill.paidFromCompany)) {
                company->balance += bill.amount;
            }
        }
        record({nextId("RC"), bill.userId, order.headerId, bill.id, "REFUND", bill.paidWith,
                accountOf(bill.paidWith), bill.amount, now, "订单 " + order.number + " 取消退款"});
    }
    order.cancelled = now;
    forgetOldCancellations(order.userId);
}

bool Commerce::hasPersonalAccount(std::int64_t userId) const {
    // Every member has a personal account unless the seed listed them and they have made no
    // personal top-up since.
    return !withoutPersonalAccount_.count(userId);
}

std::vector<const LedgerEntry*> Commerce::ledgerOf(std::int64_t userId,
                                                   const std::string& orderHeaderId) const {
    std::vector<const LedgerEntry*> found;
    for (const LedgerEntry& entry : ledger_) {
        if (entry.userId != userId) continue;
        // An empty order header id selects all of the member's entries, oldest first.
        if (!orderHeaderId.empty() && entry.orderHeaderId != orderHeaderId) continue;
        found.push_back(&entry);
    }
    return found;
}

std::string Commerce::issueTransaction(const std::string& billId) {
    // Transactions are capped; the entry that gives way is the first key in string order.
    if (transactions_.size() >= kMaxTransactions) transactions_.erase(transactions_.begin());
    std::string random = crypto::randomHex(10);
    // Without random bytes no transaction is issued, and the caller gets an empty string.
    if (random.empty()) return {};
    // The counter keeps numbers unique and the random suffix keeps them from being guessed from
    // one another.
    std::string transaction = "TN" + std::to_string(++counter_) + random;
    transactions_[transaction] = billId;
    return transaction;
}

std::optional<std::string> Commerce::redeemTransaction(const std::string& transaction) {
    auto it = transactions_.find(transaction);
    if (it == transactions_.end()) return std::nullopt;
    std::string billId = it->second;
    // Erased on redemption, so each transaction number settles at most once.
    transactions_.erase(it);
    return billId;
}

void Commerce::noteTransactionResult(const std::string& transaction, const std::string& result) {
    if (transactionResults_.size() >= kMaxTransactions) {
        transactionResults_.erase(transactionResults_.begin());
    }
    // A later result for the same transaction replaces the earlier one; results are capped like
    // transactions.
    transactionResults_[transaction] = result;
}

std::optional<std::string> Commerce::transactionResult(const std::string& transaction) const {
    auto it = transactionResults_.find(transaction);
    if (it == transactionResults_.end()) return std::nullopt;
    return it->second;
}

const WalletKey* Commerce::walletKey() {
    if (!walletKey_) {
        // When generation fails the key stays empty and the next call tries again; the listener
        // hears the private half only once, on success, and only if one is set.
        walletKey_ = WalletKey::generate();
        if (walletKey_ && secretListener_) secretListener_(walletKey_->privateKeyText());
    }
    return walletKey_.get();
}

}  // namespace gateway
