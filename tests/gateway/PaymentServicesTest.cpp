/*
 * Tests the gateway's payment services, driving each one through the CommerceTest helpers: paying
 * a bill from the personal or company balance, wallet and card payments settled through the
 * simulation endpoints, top-ups, and the account and consumption queries. Each test starts from
 * seeded data: a personal balance of 1280.50 and a company balance of 52000.00. Every amount the
 * tests expect is worked out from those two figures. The misbehaviour rules applied through the
 * server drop a call's answer after the work is done. That lets the tests check that a payment
 * still takes effect when its reply never arrives.
 */
#include "Commerce.h"
#include "CommerceTestSupport.h"
#include "Crypto.h"

namespace gateway::testing {
namespace {

// Holds thin wrappers over the gateway calls so each test reads as steps on one bill; every
// wrapper returns the parsed answer, or just the part the tests compare.
class PaymentServicesTest : public CommerceTest {
protected:
    // Answers validate_status "Y" while the bill can still be paid and "N" once it is paid; a bill
    // the caller cannot see gives errorCode 2001 instead.
    json validate(const std::string& billId) {
        return call("QN_APP_PAY_VALIDATE", {{"bill_id", billId}});
    }
    // Pays through QN_APP_ACCOUNT_PAY, which the tests show accepts only the two balance pay
    // types; any other pay_type is answered with 1005.
    json payFromBalance(const std::string& billId, const std::string& type) {
        return call("QN_APP_ACCOUNT_PAY",
                    {{"pay_type", type}, {"bill_id", billId}, {"source_system", "APP"}});
    }
    // Returns the balance string alone, or null for a member with no personal cash account yet.
    json personalBalance() { return call("QN_APP_PERSON_ACCOUNT")["results"]["account_val"]; }
    json companyAccount() { return call("QN_APP_SCORE_SUM", {{"version", "2.1"}})["results"]; }
    // The user id is a json rather than a string so TopUpRefusals can send numbers, null,
    // booleans, arrays and objects in its place.
    json topUp(const std::string& value, const std::string& kind, const json& userId = "10001") {
        return call("QN_APP_SCORE_RECHARGE",
                    {{"recharge_val", value}, {"score_type", kind}, {"user_id", userId}});
    }
    // A desk for three months paid month by month: 2188.00, then 988.00 twice.
    json instalmentOrder() {
        // Three monthly instalments: the first bill is 2188.00 and the two after it 988.00 each,
        // 4164.00 in all.
        json params = deskOrder("W110103", "2026-03-11", "2026-06-10");
        params["payment_period_type"] = "INSTALLMENT";
        params["payment_period_number"] = "3";
        return placeOrder(params);
    }
    // Tomorrow's small meeting room for two hours: 91.00.
    json meetingBill() {
        return placeOrder(meetingOrder("M110103", "2026-03-11", "10:00", "12:00"));
    }
};

TEST_F(PaymentServicesTest, PersonalBalancePaysTheBillExactly) {
    json bill = meetingBill();
    EXPECT_EQ(bill["bill_amount"], "91.00");
    // A fresh bill validates as payable before any payment is tried.
    EXPECT_EQ(validate(bill["bill_id"])["results"]["validate_status"], "Y");

    json answer = payFromBalance(bill["bill_id"], "pay-PERSONALACCOUNT");
    ASSERT_EQ(answer["status"], "Y") << answer.dump();
    EXPECT_EQ(answer["results"]["pay_info"],
              "支付成功，已从个人资金账户支付￥91.00，余额￥1189.50");
    // 1280.50 − 91.00 = 1189.50, the figure the success message also quotes.
    EXPECT_EQ(personalBalance(), "1189.50");
    EXPECT_EQ(orderStatus(bill["order_header_id"]), "ALL_PAID");

    // After payment the bill no longer validates, and paying it again is refused with 2001 without
    // touching the balance.
    EXPECT_EQ(validate(bill["bill_id"])["results"]["validate_status"], "N");
    EXPECT_EQ(payFromBalance(bill["bill_id"], "pay-PERSONALACCOUNT")["errorCode"], "2001");
    EXPECT_EQ(personalBalance(), "1189.50") << "paid once";
}

// "lost": the payment is made and its answer never comes; the bill's record shows it paid.
TEST_F(PaymentServicesTest, ABalancePaymentWhoseAnswerIsLostIsMadeAllTheSame) {
    json bill = meetingBill();
    // The rule must apply cleanly before the payment, or an empty answer below could not be put
    // down to it.
    ASSERT_FALSE(server->misbehaviour().applyRules("QN_APP_ACCOUNT_PAY=lost"));
    json answer = payFromBalance(bill["bill_id"], "pay-PERSONALACCOUNT");
    // A dropped answer parses as discarded json, not as an error answer.
    EXPECT_TRUE(answer.is_discarded()) << "no answer at all: " << answer.dump();
    EXPECT_EQ(personalBalance(), "1189.50");
    EXPECT_EQ(orderStatus(bill["order_header_id"]), "ALL_PAID");
    EXPECT_EQ(validate(bill["bill_id"])["results"]["validate_status"], "N");
    // Waits up to five seconds for exactly one log line saying the call was dropped while its
    // status was Y, so the payment was made before the answer was withheld.
    EXPECT_EQ(
        logLinesWith("QN_APP_ACCOUNT_PAY 0 misbehave lost, Y", 1, std::chrono::seconds(5)).size(),
        1u);
}

TEST_F(PaymentServicesTest, ABalanceTooLowPaysNothingAndTheCompanyBalancePaysInstead) {
    json bill = instalmentOrder();
    // 2003 means the balance is short: 1280.50 cannot cover 2188.00, and nothing is taken from it.
    EXPECT_EQ(payFromBalance(bill["bill_id"], "pay-PERSONALACCOUNT")["errorCode"], "2003");
    EXPECT_EQ(personalBalance(), "1280.50");
    EXPECT_EQ(orderStatus(bill["order_header_id"]), "WAIT_FOR_PAY");

    json answer = payFromBalance(bill["bill_id"], "pay-COMPAYACCOUNT");
    ASSERT_EQ(answer["status"], "Y") << answer.dump();
    EXPECT_EQ(answer["results"]["pay_info"],
              "支付成功，已从公司资金账户支付￥2188.00，余额￥49812.00");
    // 52000.00 − 2188.00 = 49812.00.
    EXPECT_EQ(companyAccount()["account_val"], "49812.00");

    // The first of three instalments: partly paid, and the next bill is the one to pay.
    json record = orderInfo(bill["order_header_id"]);
    EXPECT_EQ(record["order_status"], "PTLY_PD");
    EXPECT_EQ(record["is_cancel"], "N");
    // Paying the first instalment makes the order point at a new bill for the second.
    EXPECT_NE(record["bill_id"], bill["bill_id"]);
    EXPECT_EQ(record["bill_amount"], "988.00");
    EXPECT_EQ(record["installment_info"], "第2期/共3期，本期应付￥988.00，请于2026-04-11前支付");
    EXPECT_EQ(payFromBalance(record["bill_id"], "pay-PERSONALACCOUNT")["status"], "Y");
    // The second instalment, 988.00, fits the personal balance: 1280.50 − 988.00 = 292.50.
    EXPECT_EQ(personalBalance(), "292.50");
}

TEST_F(PaymentServicesTest, WalletPaymentIsSettledBySignatureAndExactAmount) {
    json bill = instalmentOrder();
    // Asks for the fields a wallet order needs; this test signs and submits the order itself
    // rather than going through a wallet.
    json info = call("QN_APP_PAY", {{"defaultbank", ""},
                                    {"pay_type", "Alipay"},
                                    {"bill_id", bill["bill_id"]},
                                    {"source_system", "APP"}});
    ASSERT_EQ(info["status"], "Y") << info.dump();
    const json& fields = info["results"];
    for (const char* key : {"partner_id", "seller_id", "return_url", "rsa_pri_key"}) {
        EXPECT_TRUE(fields[key].is_string() && !fields[key].get<std::string>().empty()) << key;
    }
    std::string key = fields["rsa_pri_key"];
    // The private key must arrive as multi-line text and decode as base64.
    EXPECT_NE(key.find('\n'), std::string::npos) << "in lines, as keys are written";
    EXPECT_TRUE(crypto::base64Decode(key).has_value());
    // Only the first 40 characters are searched for; no log line may hold them.
    for (const std::string& line : logLines()) {
        EXPECT_EQ(line.find(key.substr(0, 40)), std::string::npos) << "never logged";
    }

    std::string order = walletOrderText(fields, bill["bill_id"], "Quorin 望京中心", "2188.00");
    // The signed order is reused for every outcome below; only a successful one may pay the bill.
    std::string signedOrder = signedWalletOrder(order, key);
    struct Case {
        const char* name;
        std::string order;
        const char* outcome;
        const char* resultStatus;
    };
    std::string tampered = signedOrder;
    // The six bytes replaced keep the order's length, so only its content no longer matches the
    // signature.
    tampered.replace(tampered.find("Quorin 望京中心"), 6, "Other ");
    // Built from the real seller and return url with only the partner changed, so it is the
    // partner alone that gets this order refused.
    std::string otherPartner = walletOrderText({{"partner_id", "2088999999999999"},
                                                {"seller_id", fields["seller_id"]},
                                                {"return_url", fields["return_url"]}},
                                               bill["bill_id"], "S", "2188.00");
    // Each order asks for success yet must get 4000: a wrong amount, changed text, another
    // partner, a missing signature or an unknown bill.
    const Case refused[] = {
        {"a cent too much",
         signedWalletOrder(walletOrderText(fields, bill["bill_id"], "S", "2188.01"), key),
         "success", "4000"},
        {"changed after signing", tampered, "success", "4000"},
        {"another merchant", signedWalletOrder(otherPartner, key), "success", "4000"},
        {"no signature", order, "success", "4000"},
        {"unknown bill", signedWalletOrder(walletOrderText(fields, "BL0", "S", "2188.00"), key),
         "success", "4000"},
    };
    for (const Case& c : refused) {
        json answer = postWallet({{"order", c.order}, {"outcome", c.outcome}});
        EXPECT_EQ(answer["resultStatus"], c.resultStatus) << c.name << ": " << answer.dump();
        // A refused order must leave the bill unpaid.
        EXPECT_EQ(orderStatus(bill["order_header_id"]), "WAIT_FOR_PAY") << c.name;
    }

    // Cancel, fail and processing each get their own status code, and none of them pays the bill.
    EXPECT_EQ(postWallet({{"order", signedOrder}, {"outcome", "cancel"}})["resultStatus"], "6001");
    EXPECT_EQ(postWallet({{"order", signedOrder}, {"outcome", "fail"}})["resultStatus"], "4000");
    EXPECT_EQ(postWallet({{"order", signedOrder}, {"outcome", "processing"}})["resultStatus"],
              "8000");
    EXPECT_EQ(orderStatus(bill["order_header_id"]), "WAIT_FOR_PAY");

    // With no outcome given, the simulation settles the order as paid and answers 9000.
    json paid = postWallet({{"order", signedOrder}});
    EXPECT_EQ(paid["resultStatus"], "9000") << paid.dump();
    // Only the first of three instalments is paid, so the order is partly paid.
    EXPECT_EQ(orderStatus(bill["order_header_id"]), "PTLY_PD");
    // The same signed order cannot settle twice.
    EXPECT_EQ(postWallet({{"order", signedOrder}})["resultStatus"], "4000") << "paid once";
    EXPECT_EQ(personalBalance(), "1280.50") << "the wallet is no balance";
}

TEST_F(PaymentServicesTest, WalletSimulationRefusesWhatIsNoOrder) {
    meetingBill();
    // Covers a body that is not an object, an order that is not a string, an order without a
    // signature, a signature whose percent escape is malformed, and an outcome that is none of
    // those known.
    for (const json& body : {json("text"), json({{"order", 12}}), json({{"order", "a=\"b\""}}),
                             json({{"order", "x&sign=\"%zz\"&sign_type=\"RSA\""}}),
                             json({{"order", "partner=\"1\"&sign=\"YQ%3D%3D\"&sign_type=\"RSA\""},
                                   {"outcome", "maybe"}})}) {
        json answer = postWallet(body);
        EXPECT_EQ(answer["resultStatus"], "4000") << body;
        EXPECT_TRUE(answer["memo"].is_string());
    }
    // Even a body that is not JSON gets an answer, and it is 4000.
    auto raw = post("/simulation/wallet", "{not json");
    ASSERT_TRUE(raw);
    EXPECT_EQ(parse(raw)["resultStatus"], "4000");
}

TEST_F(PaymentServicesTest, CardTransactionIsGoodOnceAndPaysTheBill) {
    json bill = meetingBill();
    // The payByCard helper here ends its transaction cancelled or failed, and the bill stays
    // unpaid.
    EXPECT_EQ(payByCard(bill["bill_id"], "cancel")["result"], "cancel");
    EXPECT_EQ(payByCard(bill["bill_id"], "fail")["result"], "fail");
    EXPECT_EQ(orderStatus(bill["order_header_id"]), "WAIT_FOR_PAY");

    json info = call("QN_APP_PAY", {{"defaultbank", ""},
                                    {"pay_type", "UnionPay"},
                                    {"bill_id", bill["bill_id"]},
                                    {"source_system", "APP"}});
    ASSERT_EQ(info["status"], "Y");
    std::string transaction = info["results"]["tn"];
    EXPECT_EQ(postCard({{"tn", transaction}})["result"], "success");
    EXPECT_EQ(orderStatus(bill["order_header_id"]), "ALL_PAID");
    // A transaction number settles once: reused, unknown or missing, it fails.
    EXPECT_EQ(postCard({{"tn", transaction}})["result"], "fail");
    EXPECT_EQ(postCard({{"tn", "TN0"}})["result"], "fail");
    EXPECT_EQ(postCard({{"outcome", "success"}})["result"], "fail");
}

// The card plug-in that lost its answer asks what became of the transaction: the result its
// settling gave, "none" before it was settled.
TEST_F(PaymentServicesTest, ACardTransactionsResultIsKeptForAPlugInThatLostIt) {
    // Asks the card simulation for a transaction's recorded result.
    auto result = [this](const json& body) {
        return parse(post("/simulation/card/result", body.dump()));
    };
    // Each call opens a new transaction for the same bill.
    auto transaction = [this](const json& bill) {
        json info = call("QN_APP_PAY", {{"defaultbank", ""},
                                        {"pay_type", "UnionPay"},
                                        {"bill_id", bill["bill_id"]},
                                        {"source_system", "APP"}});
        EXPECT_EQ(info["status"], "Y") << info.dump();
        return info["results"]["tn"].get<std::string>();
    };
    json bill = meetingBill();
    std::string cancelled = transaction(bill);
    // "none" until the transaction is settled.
    EXPECT_EQ(result({{"tn", cancelled}})["result"], "none") << "not settled yet";
    EXPECT_EQ(postCard({{"tn", cancelled}, {"outcome", "cancel"}})["result"], "cancel");
    EXPECT_EQ(result({{"tn", cancelled}})["result"], "cancel");

    // "lost": settled, the answer never sent; the result tells it.
    ASSERT_FALSE(server->misbehaviour().applyRules("card=lost"));
    std::string paid = transaction(bill);
    // The answer is dropped, yet the bill is paid and the result endpoint reports success.
    EXPECT_TRUE(postCard({{"tn", paid}}).is_discarded());
    EXPECT_EQ(orderStatus(bill["order_header_id"]), "ALL_PAID");
    EXPECT_EQ(result({{"tn", paid}})["result"], "success");
    EXPECT_EQ(result({{"tn", paid}})["result"], "success") << "asked again, the same";
    // An unknown transaction is "none", while a body without a string tn is "fail".
    EXPECT_EQ(result({{"tn", "TN0"}})["result"], "none");
    for (const json& body : {json("text"), json({{"tn", 12}}), json::object()}) {
        EXPECT_EQ(result(body)["result"], "fail") << body;
    }
}

TEST_F(PaymentServicesTest, PayInformationRefusals) {
    json bill = meetingBill();
    // A second member, so a bill that exists but is not theirs can be tried.
    std::string colleague = signIn("13900000002");
    struct Case {
        const char* name;
        std::string as;
        json params;
        const char* errorCode;
    };
    // Unusable input gets 1005; a bill the caller cannot see gets 2001, whether it does not exist
    // or belongs to someone else.
    const Case cases[] = {
        {"a balance is not paid through QN_APP_PAY",
         token,
         {{"pay_type", "pay-PERSONALACCOUNT"}, {"bill_id", bill["bill_id"]}},
         "1005"},
        {"unknown payment type",
         token,
         {{"pay_type", "Cash"}, {"bill_id", bill["bill_id"]}},
         "1005"},
        {"unknown bill", token, {{"pay_type", "Alipay"}, {"bill_id", "BL0"}}, "2001"},
        {"another member's bill",
         colleague,
         {{"pay_type", "Alipay"}, {"bill_id", bill["bill_id"]}},
         "2001"},
        {"no bill", token, {{"pay_type", "Alipay"}}, "1005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callAs(c.as, "QN_APP_PAY", c.params)["errorCode"], c.errorCode) << c.name;
    }
    EXPECT_EQ(callAs(colleague, "QN_APP_PAY_VALIDATE", {{"bill_id", bill["bill_id"]}})["errorCode"],
              "2001");
    // Validation with no bill id at all is malformed input, 1005.
    EXPECT_EQ(call("QN_APP_PAY_VALIDATE")["errorCode"], "1005");
    // The wallet pay type is not accepted by the balance payment call.
    EXPECT_EQ(payFromBalance(bill["bill_id"], "Alipay")["errorCode"], "1005");
}

TEST_F(PaymentServicesTest, PaidTopUpsRaiseTheBalanceExactly) {
    json personal = topUp("88.8", "PERSONAL_CASH");
    ASSERT_EQ(personal["status"], "Y") << personal.dump();
    const json& bill = personal["results"];
    // The amount comes back with two decimals: 88.8 becomes 88.80.
    EXPECT_EQ(bill["order_amount"], "88.80");
    EXPECT_TRUE(bill["order_num"].is_string());
    // A top-up bill cannot be paid from the company balance; the tests show it is settled only by
    // wallet or card.
    EXPECT_EQ(payFromBalance(bill["bill_id"], "pay-COMPAYACCOUNT")["errorCode"], "1005")
        << "a balance does not top up a balance";
    EXPECT_EQ(personalBalance(), "1280.50") << "not before it is paid";
    EXPECT_EQ(payByWallet(bill["bill_id"], "88.80")["resultStatus"], "9000");
    // 1280.50 + 88.80 = 1369.30, credited only once the wallet payment succeeds.
    EXPECT_EQ(personalBalance(), "1369.30");

    json company = topUp("500", "COMPANY_CASH");
    ASSERT_EQ(company["status"], "Y");
    EXPECT_EQ(payByCard(company["results"]["bill_id"])["result"], "success");
    // 52000.00 + 500.00 = 52500.00, after the card settles the company top-up.
    EXPECT_EQ(companyAccount()["account_val"], "52500.00");
}

TEST_F(PaymentServicesTest, TopUpsInALoopDoNotPileUp) {
    json first = topUp("1", "PERSONAL_CASH")["results"];
    std::string last;
    // The first top-up plus kKeptTopUps − 1 more in the loop fill the limit exactly, so the oldest
    // is still payable.
    for (std::size_t i = 1; i < Commerce::kKeptTopUps; ++i) {
        last = topUp("1", "PERSONAL_CASH")["results"]["bill_id"];
    }
    EXPECT_EQ(validate(first["bill_id"])["results"]["validate_status"], "Y");
    // One more top-up pushes the oldest out: it becomes unknown, 2001, while the newest stays
    // payable.
    topUp("1", "PERSONAL_CASH");
    EXPECT_EQ(validate(first["bill_id"])["errorCode"], "2001") << "the oldest gave way";
    EXPECT_EQ(validate(last)["results"]["validate_status"], "Y");
}

TEST_F(PaymentServicesTest, TopUpRefusals) {
    struct Case {
        const char* value;
        const char* kind;
        json userId;
        const char* errorCode;
    };
    // Refused amounts: zero in any spelling, negative, more than two decimals, two points, or over
    // 1000000.00; an unknown kind is refused too.
    const Case cases[] = {
        {"0", "PERSONAL_CASH", "10001", "1005"},
        {"0.0", "PERSONAL_CASH", "10001", "1005"},
        {"00", "PERSONAL_CASH", "10001", "1005"},
        {"-1", "PERSONAL_CASH", "10001", "1005"},
        {"1.234", "PERSONAL_CASH", "10001", "1005"},
        {"12.5.3", "PERSONAL_CASH", "10001", "1005"},
        {"1000000.01", "PERSONAL_CASH", "10001", "1005"},
        {"100", "GOLD", "10001", "1005"},
        {"100", "PERSONAL_CASH", "10002", "1001"},
        // The user id as the member's record holds it, a number, or as its digits; nothing else.
        {"100", "PERSONAL_CASH", 10002, "1001"},
        {"100", "PERSONAL_CASH", -10001, "1001"},
        {"100", "PERSONAL_CASH", 10001.5, "1005"},
        {"100", "PERSONAL_CASH", nullptr, "1005"},
        {"100", "PERSONAL_CASH", true, "1005"},
        {"100", "PERSONAL_CASH", "", "1005"},
        {"100", "PERSONAL_CASH", "1000l", "1005"},
        {"100", "PERSONAL_CASH", json::array({10001}), "1005"},
        {"100", "PERSONAL_CASH", json::object({{"user_id", 10001}}), "1005"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(topUp(c.value, c.kind, c.userId)["errorCode"], c.errorCode) << c.value << c.kind;
    }
    // The member's own id as a plain number is accepted.
    EXPECT_EQ(topUp("100", "PERSONAL_CASH", 10001)["status"], "Y") << "the user id as a number";
}

TEST_F(PaymentServicesTest, MembersWithoutAnAccountHaveNullOrNothing) {
    // The colleague has no personal cash account yet: null, and nothing to pay from.
    std::string colleague = signIn("13900000002");
    // A member with a record but no personal cash account gets status Y with a null balance.
    json answer = callAs(colleague, "QN_APP_PERSON_ACCOUNT", json::object());
    ASSERT_EQ(answer["status"], "Y");
    EXPECT_TRUE(answer["results"]["account_val"].is_null());
    json bill = callAs(colleague, "QN_APP_QUICK_ORDER",
                       meetingOrder("M110103", "2026-03-11", "10:00", "11:00"))["results"];
    // Without an account there is nothing to pay from, answered like an unknown bill.
    EXPECT_EQ(
        callAs(colleague, "QN_APP_ACCOUNT_PAY",
               {{"pay_type", "pay-PERSONALACCOUNT"}, {"bill_id", bill["bill_id"]}})["errorCode"],
        "2001");
    // A paid top-up opens it.
    json topped =
        callAs(colleague, "QN_APP_SCORE_RECHARGE",
               {{"recharge_val", "100"}, {"score_type", "PERSONAL_CASH"}, {"user_id", "10002"}});
    json info = callAs(colleague, "QN_APP_PAY",
                       {{"pay_type", "UnionPay"}, {"bill_id", topped["results"]["bill_id"]}});
    EXPECT_EQ(postCard({{"tn", info["results"]["tn"]}})["result"], "success");
    // The first paid top-up creates the account with its amount.
    EXPECT_EQ(callAs(colleague, "QN_APP_PERSON_ACCOUNT", json::object())["results"]["account_val"],
              "100.00");

    // A member of no company has no company account.
    std::string newcomer = registerAndSignIn("13700000001");
    json company = callAs(newcomer, "QN_APP_SCORE_SUM", {{"version", "2.1"}});
    ASSERT_EQ(company["status"], "Y");
    EXPECT_TRUE(company["results"].is_null());
    // A newly registered member gets 0.00 rather than null, while a member of no company has a
    // null company account.
    EXPECT_EQ(callAs(newcomer, "QN_APP_PERSON_ACCOUNT", json::object())["results"]["account_val"],
              "0.00");
    // Such a member cannot top up a company account.
    EXPECT_EQ(callAs(newcomer, "QN_APP_SCORE_RECHARGE",
                     {{"recharge_val", "100"},
                      {"score_type", "COMPANY_CASH"},
                      {"user_id", userIdOf(newcomer)}})["errorCode"],
              "2001");
}

TEST_F(PaymentServicesTest, CashAccountsOfTheCompanyAndOfAnOrder) {
    json company = companyAccount();
    EXPECT_EQ(company, json({{"account_val", "52000.00"},
                             {"deposit_val", "12000.00"},
                             {"mr_total", 20},
                             {"mr_val", 7},
                             {"print_total", 500},
                             {"print_val", 312}}));

    // The running lease paid month by month: 2850.00 of it paid, 1500.00 deposit held.
    json partly;
    // Finds the lease in payment; if several rows were partly paid, the last one would be kept.
    for (const json& row : orderList("UNREADY", "N", "HOUSE_OR_STATION")) {
        if (row["order_status"] == "PTLY_PD") partly = row;
    }
    ASSERT_TRUE(partly.is_object());
    // Given an order id, the same call reports that order's account instead of the company's.
    json account = call("QN_APP_SCORE_SUM", {{"order_header_id", partly["order_header_id"]}});
    EXPECT_EQ(account["results"], json({{"account_val", "2850.00"},
                                        {"deposit_val", "1500.00"},
                                        {"mr_total", 12},
                                        {"mr_val", 12},
                                        {"print_total", 300},
                                        {"print_val", 300}}));
    // An unknown order is 2001.
    EXPECT_EQ(call("QN_APP_SCORE_SUM", {{"order_header_id", "OH0"}})["errorCode"], "2001");
}

TEST_F(PaymentServicesTest, ConsumptionRecordsFollowEveryMovement) {
    json all = call("QN_APP_SCORE_DETAIL");
    ASSERT_EQ(all["status"], "Y") << all.dump();
    std::size_t before = all["results"].size();
    EXPECT_GT(before, 0u) << "the seeded payments";

    json bill = meetingBill();
    payFromBalance(bill["bill_id"], "pay-PERSONALACCOUNT");
    json ofOrder = call("QN_APP_SCORE_DETAIL", {{"order_id", bill["order_header_id"]}});
    // Only the one payment made in this test is filtered to the new order.
    ASSERT_EQ(ofOrder["results"].size(), 1u);
    const json& entry = ofOrder["results"][0];
    EXPECT_EQ(entry["record_type"], "PAY");
    EXPECT_EQ(entry["pay_type"], "pay-PERSONALACCOUNT");
    EXPECT_EQ(entry["account_type"], "PERSONAL_CASH");
    EXPECT_EQ(entry["amount"], "91.00");
    // The record time comes from the test server's clock, so it can be compared exactly.
    EXPECT_EQ(entry["record_time"], "2026-03-10 14:40");

    call("QN_APP_ORDER_CHANGE", {{"order_header_id", bill["order_header_id"]}});
    // Changing the paid order adds a refund record, so the full list grows by the payment and the
    // refund.
    EXPECT_EQ(call("QN_APP_SCORE_DETAIL")["results"].size(), before + 2) << "paid, then refunded";
    EXPECT_EQ(call("QN_APP_SCORE_DETAIL", {{"order_id", "OH0"}})["errorCode"], "2001");
    // An empty order id filters nothing and returns the full list.
    EXPECT_EQ(call("QN_APP_SCORE_DETAIL", {{"order_id", ""}})["results"].size(), before + 2);
}

}  // namespace
}  // namespace gateway::testing
