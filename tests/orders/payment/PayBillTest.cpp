// A payment from its validation to the result alert and the pay screen's report, by every road:
// the wallet, the card, both balances, and every way one ends without paying.
#include <atomic>
#include <functional>

#include "CoreFixture.h"
#include "HeldAnswer.h"
#include "RecordingCardPaymentApi.h"
#include "RecordingWalletApi.h"
#include "WalletKeys.h"
#include "foundation/Log.h"
#include "net/HttpClient.h"
#include "orders/payment/PayBill.h"
#include "orders/payment/PaymentType.h"
#include "ui/AlertQueue.h"

using nlohmann::json;
using testsupport::Reply;

// Everything of this file is its own.
namespace {

// The pay screen's side: what it heard, in order.
class PayScreen : public ui::SharedDelegate<PayScreen>, public PayBillDelegate {
public:
    // Each report is appended in the order it arrives, and the tests compare the whole vector, so
    // a missing report or a second one fails as a length mismatch.
    void afterPayIsSuccess(bool success) override { reports.push_back(success); }
    std::vector<bool> reports;
};

// Each test gets recording wallet and card doubles installed as the current ones, gateway answers
// for validation, pay and balance pay, and a new PayBill whose delegate is the fixture's
// PayScreen.
class PayBillTest : public CoreFixture {
public:
    using CoreFixture::gateway;
    using CoreFixture::installSettings;

    void SetUp() override {
        CoreFixture::SetUp();
        QNRequestManager::sharedManager().setAccessToken("T0KEN");
        wallet = std::make_shared<testsupport::RecordingWalletApi>();
        card = std::make_shared<testsupport::RecordingCardPaymentApi>();
        // Installing the doubles as current routes PayBill's wallet and card calls into them; a
        // test sets wallet->result or card->result before the payment starts, and that result is
        // what the payment gets back.
        WalletApi::setCurrent(wallet);
        CardPaymentApi::setCurrent(card);
        gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "Y"}}));
        // The handler reads pay_type from each request. A card request gets the transaction number
        // TN201, and any other type gets payInfo. Because the lambda captures this, payInfo is
        // read when the request arrives, not when the handler is registered, so a test may change
        // payInfo after SetUp and the change still takes effect.
        gateway.onService("QN_APP_PAY", [this](const testsupport::RecordedRequest& request) {
            if (request.json["pay_type"] == PaymentType::kUnionPay) {
                return Reply::envelope({{"tn", "TN201"}});
            }
            return Reply::envelope(payInfo);
        });
        gateway.onService("QN_APP_ACCOUNT_PAY",
                          Reply::envelope({{"pay_info", "支付成功，已从个人资金账户支付￥91.00"}}));
        // payInfo is filled after the QN_APP_PAY handler is registered, which works only because
        // that handler reads the member lazily. The key text comes from keys, so the wallet test
        // can check the order's signature against the same keys.
        payInfo = {{"partner_id", "2088101"},
                   {"seller_id", "pay@example.com"},
                   {"return_url", "http://127.0.0.1/notify"},
                   {"rsa_pri_key", keys.privateKeyText()}};
        bill = PayBill::create();
        screen = std::make_shared<PayScreen>();
        // The delegate is passed as a raw pointer, and the fixture's shared_ptr is its only owner;
        // the last test resets that pointer while a card payment runs.
        bill->setDelegate(screen.get());
    }

    // The member closes the result alert; its title. Fails when no alert shows.
    std::string closeAlert() {
        // Settling first lets the requests and callbacks already under way finish, so the alert
        // looked at is the result alert and not an earlier state.
        settle();
        auto alert = ui::AlertQueue::shared().current();
        // This is an EXPECT rather than an ASSERT, so the helper can still return; the empty title
        // it then gives also fails the caller's comparison.
        EXPECT_TRUE(alert) << "no result alert";
        if (!alert) return "";
        EXPECT_EQ(alert->message(), "");
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
        EXPECT_EQ(alert->cancelButtonIndex(), -1) << "an ordinary button, drawn plain";
        std::string title = alert->title();
        // Dismissing with the only button is what leads to the delegate's report; the second
        // settle lets that report land before the caller reads screen->reports.
        alert->dismissWithButton(0);
        settle();
        return title;
    }

    // The services the gateway was asked, in order.
    std::vector<std::string> asked() const {
        std::vector<std::string> codes;
        // The codes are taken from every recorded request in order, so comparing with an expected
        // vector checks both the count and the order of the calls.
        for (const auto& request : gateway.requests()) codes.push_back(request.serviceCode());
        return codes;
    }

    WalletKeys keys;
    json payInfo;
    std::shared_ptr<testsupport::RecordingWalletApi> wallet;
    std::shared_ptr<testsupport::RecordingCardPaymentApi> card;
    std::shared_ptr<PayBill> bill;
    std::shared_ptr<PayScreen> screen;
};

// A case of a table: its name (letters and digits, the test's name) and how it starts.
using Start = std::function<void(PayBillTest&)>;

// gtest names each instantiated case by this value, and the names must be unique and made only of
// letters, digits or underscores, which every case name here keeps.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The amount is in cents: 218800 goes to the wallet order as 2188.00, in the same way that the
// signing test's 1234567890 becomes total_fee 12345678.90. The status string set here is the
// wallet's answer that picks the road.
Start byWallet(const char* status) {
    return [status](PayBillTest& t) {
        t.wallet->result = json{{"resultStatus", status}, {"memo", "m"}, {"result", ""}};
        t.bill->payWithAliPayByBillId("BL1", "望京中心", 218800);
    };
}

// No view controller is passed. The card double answers with the result string given here:
// success, cancel or fail.
Start byCard(const char* result) {
    return [result](PayBillTest& t) {
        t.card->result = result;
        t.bill->payWithUnionPayByBillId("BL1", nullptr);
    };
}

// Balance roads start at the bill's validation with the given pay type; an unknown type such as
// Cash ends as a failure.
Start fromBalance(const char* type) {
    return [type](PayBillTest& t) { t.bill->checkIsBillPayValidateWithBillId("BL1", type); };
}

// The service answers so, then the start.
Start answering(const char* service, Reply reply, Start then) {
    // The reply is registered after SetUp's handlers, so for this one service it is what the
    // gateway gives for the rest of the test; then the start runs.
    return [service, reply = std::move(reply), then = std::move(then)](PayBillTest& t) {
        t.gateway.onService(service, reply);
        then(t);
    };
}

// title is the result alert's expected title, and success is the one report the screen must get
// when that alert closes.
struct RoadCase {
    std::string name;
    Start start;
    std::string title;
    bool success;
};

class EveryRoadEndsInItsAlertAndOneReport : public PayBillTest,
                                            public ::testing::WithParamInterface<RoadCase> {};

// Every road must end in exactly one alert and one report; the check for no current alert after
// closing catches a second alert queued behind the first.
TEST_P(EveryRoadEndsInItsAlertAndOneReport, AsItsWayTells) {
    GetParam().start(*this);
    EXPECT_EQ(closeAlert(), GetParam().title);
    EXPECT_EQ(screen->reports, std::vector<bool>{GetParam().success});
    EXPECT_EQ(ui::AlertQueue::shared().current(), nullptr) << "one alert only";
}

// Wallet statuses map to their own titles, and only a failed status shows its code in front of the
// text. A known failure code such as 2003 has its own text, while an unknown code such as E01
// becomes the title itself. The wallet road is validated first too, so a validation without
// results stops it before the pay request.
INSTANTIATE_TEST_SUITE_P(
    Roads, EveryRoadEndsInItsAlertAndOneReport,
    ::testing::Values(
        RoadCase{"WalletPaid", byWallet("9000"), "支付成功", true},
        RoadCase{"WalletCancelled", byWallet("6001"), "支付已取消", false},
        RoadCase{"WalletProcessing", byWallet("8000"), "支付结果确认中，请稍后查看订单", false},
        RoadCase{"WalletFailed", byWallet("4000"), "4000 支付失败", false},
        RoadCase{"CardPaid", byCard("success"), "支付成功", true},
        RoadCase{"CardCancelled", byCard("cancel"), "支付已取消", false},
        RoadCase{"CardFailed", byCard("fail"), "支付失败", false},
        RoadCase{"PersonalBalance", fromBalance(PaymentType::kPersonalAccount),
                 "支付成功，已从个人资金账户支付￥91.00", true},
        RoadCase{"CompanyBalance", fromBalance(PaymentType::kCompanyAccount),
                 "支付成功，已从个人资金账户支付￥91.00", true},
        RoadCase{"ValidationRefused",
                 answering("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "N"}}),
                           fromBalance(PaymentType::kPersonalAccount)),
                 "该账单暂时不能支付", false},
        RoadCase{"ValidationWithoutResults",
                 answering("QN_APP_PAY_VALIDATE", Reply::envelope(nullptr),
                           [](PayBillTest& t) { t.bill->payWithAliPayByBillId("BL1", "S", 100); }),
                 "该账单暂时不能支付", false},
        RoadCase{"BalanceTooLow",
                 answering("QN_APP_ACCOUNT_PAY", Reply::failure("2003"),
                           fromBalance(PaymentType::kPersonalAccount)),
                 "余额不足", false},
        RoadCase{"ACodeWithoutTextShowsTheCode",
                 answering("QN_APP_PAY_VALIDATE", Reply::failure("E01"),
                           fromBalance(PaymentType::kCompanyAccount)),
                 "E01", false},
        RoadCase{"ARefusalWithoutCode",
                 answering("QN_APP_PAY", Reply::json({{"status", "N"}}), byCard("success")),
                 "支付失败", false},
        RoadCase{"UnknownWayToPay", fromBalance("Cash"), "支付失败", false},
        RoadCase{"NoGateway",
                 [](PayBillTest& t) {
                     // installSettings is static and points later requests at an address the fake
                     // gateway does not serve, so the validation ends in the connection failure
                     // title.
                     PayBillTest::installSettings("http://127.0.0.1:1");
                     t.bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kPersonalAccount);
                 },
                 "无法连接服务器", false},
        RoadCase{"NoTransactionNumber",
                 answering("QN_APP_PAY", Reply::envelope({{"tn", ""}}), byCard("success")),
                 "支付失败", false}),
    caseName<RoadCase>);

// A balance payment whose answer does not settle it (a "Y" without the payment's text, or an
// answer lost or unreadable once the request went out) is followed by a question about the
// gateway's record: the member's account movements. Only a payment of that bill there is told as
// paid. Without one, a payment whose answer came back has its bill validated once more: still
// payable, the member hears the failure the answer was. Anything else (not payable, which may
// mean voided by a cancellation; a status that is not "Y"; a check that fails) and any payment
// whose answer never came whole, which may still land, is told as not known yet.
struct UnsettlingAnswer {
    std::string name;
    // The reply gets the waiter of the fixture's held answer, so a case can block the handler
    // until release; only NoAnswerInTime calls it.
    std::function<Reply(const std::function<void()>& waitForRelease)> reply;
    std::string failure;      // what the member is told when the bill is still payable
    bool neverCame = false;   // no whole answer: the payment may still be under way
    bool lateAnswer = false;  // the request gives up before the answer comes
};

struct BillRecord {
    // Paid, TheFailure and NotKnown are the three ways the member can be told, and each picks one
    // alert title in the test below.
    enum class Told { Paid, TheFailure, NotKnown };
    std::string name;
    Reply movements;                  // QN_APP_SCORE_DETAIL
    // When this is empty, no second validation is expected, and the handler then keeps answering
    // Y.
    std::optional<Reply> validation;  // QN_APP_PAY_VALIDATE after the movements, if asked
    Told told;                        // for a payment whose answer came back
};

// The title for any payment whose outcome the gateway's record cannot decide.
const char* const kNotKnown = "支付结果未知，请稍后在订单列表中查看";

// Every field but bill_id and record_type is fixed; only a movement with this bill and the type
// PAY counts as the bill paid, so cases vary just those two.
json movement(const char* billId, const char* type) {
    return {{"record_id", "RC1"},
            {"order_id", "OH1"},
            {"bill_id", billId},
            {"record_type", type},
            {"pay_type", "pay-PERSONALACCOUNT"},
            {"account_type", "PERSONAL_CASH"},
            {"amount", "91.00"},
            {"record_time", "2026-12-15 10:00"},
            {"record_desc", "订单支付"}};
}

class AnUnsettledBalancePayment
    : public PayBillTest,
      public ::testing::WithParamInterface<std::tuple<UnsettlingAnswer, BillRecord>> {
protected:
    // Its waiter is captured by the balance pay handler, and release() at the end of the test
    // unblocks a handler still waiting.
    HeldAnswer held;  // let go before the gateway stops
};

TEST_P(AnUnsettledBalancePayment, IsToldAsTheGatewaysRecordSays) {
    const auto& [answer, record] = GetParam();
    // Requests that must give up, and every request of the case with them: quickly.
    net::HttpClient hurried;
    // The 2 second limit applies only when lateAnswer is set; the same nullptr is set again at the
    // end, so the local hurried client is no longer set when the test returns.
    hurried.setTimeoutLimit(2.0);
    QNRequestManager::sharedManager().setHttpClient(answer.lateAnswer ? &hurried : nullptr);
    // This counter is shared by copy into the handler and counts validations across its calls: the
    // first is the check before paying, and any later one answers as the record says.
    auto validations = std::make_shared<std::atomic<int>>(0);
    // For example, PaidOnRecord has no validation, so even an unexpected second call would get Y;
    // NoMovementsNotPayable answers N to the second call.
    gateway.onService("QN_APP_PAY_VALIDATE", [validations, after = record.validation](
                                                 const testsupport::RecordedRequest&) {
        // Payable before the payment; then as the case records it.
        if (++*validations == 1 || !after) return Reply::envelope({{"validate_status", "Y"}});
        return *after;
    });
    // The case's reply runs when the request arrives, and it may block on the waiter until
    // held.release().
    gateway.onService("QN_APP_ACCOUNT_PAY",
                      [wait = held.waiter(), reply = answer.reply](
                          const testsupport::RecordedRequest&) { return reply(wait); });
    gateway.onService("QN_APP_SCORE_DETAIL", record.movements);
    // Capturing starts before the payment, so the line about the unsettled bill is caught when it
    // is written.
    auto log = foundation::Log::capture();

    bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kPersonalAccount);

    auto told = record.told;
    // An answer that never came whole may still land, so a still payable bill cannot be told as
    // the answer's failure. For example, NoAnswerInTime with NoPaymentOnRecordStillPayable is told
    // kNotKnown, while Paid stays Paid.
    if (answer.neverCame && told == BillRecord::Told::TheFailure) told = BillRecord::Told::NotKnown;
    std::string title = told == BillRecord::Told::Paid         ? "支付成功"
                        : told == BillRecord::Told::TheFailure ? answer.failure
                                                               : kNotKnown;
    EXPECT_EQ(closeAlert(), title);
    // Only a payment found on record reports true; every other outcome reports a single false.
    EXPECT_EQ(screen->reports, std::vector<bool>{told == BillRecord::Told::Paid});
    EXPECT_EQ(ui::AlertQueue::shared().current(), nullptr) << "one alert only";
    // Release happens only after the alert is checked, so the held answer arrives after the
    // hurried client gave up; settle lets it drain before the client is reset.
    held.release();
    settle();
    QNRequestManager::sharedManager().setHttpClient(nullptr);

    std::vector<std::string> expected{"QN_APP_PAY_VALIDATE", "QN_APP_ACCOUNT_PAY",
                                      "QN_APP_SCORE_DETAIL"};
    // The bill is validated again only when the record asks for it and the answer came back. For
    // example, ResultsNull with NoMovementsNotPayable expects four requests, and NoAnswerInTime
    // with the same record expects three.
    bool validatedAgain = record.validation && !answer.neverCame;
    if (validatedAgain) expected.push_back("QN_APP_PAY_VALIDATE");
    EXPECT_EQ(asked(), expected) << "the record is asked once, the bill at most once more";
    // The movements query must go over the OAuth route and carry no order_id, so it lists all of
    // the member's movements, not just one order's.
    auto movementsAsked = gateway.lastRequest("QN_APP_SCORE_DETAIL");
    ASSERT_TRUE(movementsAsked);
    EXPECT_EQ(movementsAsked->path, testsupport::FakeGateway::kOauthRoute);
    EXPECT_FALSE(movementsAsked->json.contains("order_id")) << "all of the member's movements";
    EXPECT_TRUE(log.contains("QN_APP_ACCOUNT_PAY left the bill BL1 unsettled"));
}

// Combine pairs each of the 11 answers with each of the 15 records, giving 165 tests.
INSTANTIATE_TEST_SUITE_P(
    AnswersAndRecords, AnUnsettledBalancePayment,
    ::testing::Combine(
        ::testing::
            Values(UnsettlingAnswer{"ResultsNull", [](auto&) { return Reply::envelope(nullptr); },
                                    "支付失败"},
                   UnsettlingAnswer{"ResultsANumber", [](auto&) { return Reply::envelope(12345); },
                                    "支付失败"},
                   UnsettlingAnswer{"ResultsWithoutPayInfo",
                                    [](auto&) { return Reply::envelope(json::object()); },
                                    "支付失败"},
                   UnsettlingAnswer{"PayInfoNotAText",
                                    [](auto&) {
                                        // A pay_info that is a number, not text, does not settle
                                        // the payment, even though the status was Y.
                                        return Reply::envelope({{"pay_info", 91}});
                                    },
                                    "支付失败"},
                   UnsettlingAnswer{"PayInfoEmpty",
                                    [](auto&) {
                                        // An empty pay_info text counts the same as no text at
                                        // all.
                                        return Reply::envelope({{"pay_info", ""}});
                                    },
                                    "支付失败"},
                   UnsettlingAnswer{"AnEmptyBody", [](auto&) { return Reply::empty(); },
                                    "支付失败"},
                   UnsettlingAnswer{"AList", [](auto&) { return Reply::json(json::array({"Y"})); },
                                    "支付失败"},
                   UnsettlingAnswer{"NotJson", [](auto&) { return Reply::malformed(); },
                                    "无法读取服务器的回答"},
                   UnsettlingAnswer{
                       "Http500",
                       [](auto&) { return Reply::text("internal error", "text/plain", 500); },
                       "无法读取服务器的回答"},
                   UnsettlingAnswer{"NoAnswerInTime",
                                    [](const std::function<void()>& waitForRelease) {
                                        // Blocking until release holds the reply past the 2 second
                                        // limit, so its success text never reaches the payment.
                                        waitForRelease();
                                        return Reply::envelope({{"pay_info", "支付成功"}});
                                    },
                                    "请求超时", true, true},
                   UnsettlingAnswer{"TheConnectionCutAfterTheRequest",
                                    [](auto&) { return Reply::cutShort(); }, "无法连接服务器",
                                    true}),
        ::testing::Values(
            BillRecord{
                "PaidOnRecord",
                Reply::envelope(json::array({movement("BL2", "PAY"), movement("BL1", "PAY")})),
                std::nullopt, BillRecord::Told::Paid},
            BillRecord{
                "NoPaymentOnRecordStillPayable",
                Reply::envelope(json::array({movement("BL2", "PAY"), movement("BL1", "RECHARGE"),
                                             movement("BL1", "REFUND")})),
                Reply::envelope({{"validate_status", "Y"}}), BillRecord::Told::TheFailure},
            BillRecord{"MalformedMovementsStillPayable",
                       Reply::envelope(json::array({1,
                                                    nullptr,
                                                    "BL1",
                                                    json::array({"BL1"}),
                                                    {{"bill_id", "BL1"}},
                                                    {{"record_type", "PAY"}},
                                                    {{"bill_id", nullptr}, {"record_type", "PAY"}},
                                                    {{"bill_id", "BL1"}, {"record_type", 1}}})),
                       Reply::envelope({{"validate_status", "Y"}}), BillRecord::Told::TheFailure},
            BillRecord{"NoMovementsNotPayable", Reply::envelope(json::array()),
                       Reply::envelope({{"validate_status", "N"}}), BillRecord::Told::NotKnown},
            BillRecord{"NoMovementsStatusX", Reply::envelope(json::array()),
                       Reply::envelope({{"validate_status", "X"}}), BillRecord::Told::NotKnown},
            BillRecord{"NoMovementsStatusLowerY", Reply::envelope(json::array()),
                       Reply::envelope({{"validate_status", "y"}}), BillRecord::Told::NotKnown},
            BillRecord{"NoMovementsStatusPending", Reply::envelope(json::array()),
                       Reply::envelope({{"validate_status", "PENDING"}}),
                       BillRecord::Told::NotKnown},
            BillRecord{"NoMovementsStatusNotAText", Reply::envelope(json::array()),
                       Reply::envelope({{"validate_status", false}}), BillRecord::Told::NotKnown},
            BillRecord{"NoMovementsValidationRefused", Reply::envelope(json::array()),
                       Reply::failure("2001"), BillRecord::Told::NotKnown},
            BillRecord{"NoMovementsValidationCut", Reply::envelope(json::array()),
                       Reply::cutShort(), BillRecord::Told::NotKnown},
            BillRecord{"MovementsRefused", Reply::failure("2001"), std::nullopt,
                       BillRecord::Told::NotKnown},
            BillRecord{"MovementsNull", Reply::envelope(nullptr), std::nullopt,
                       BillRecord::Told::NotKnown},
            BillRecord{"MovementsNotAList",
                       Reply::envelope({{"bill_id", "BL1"}, {"record_type", "PAY"}}), std::nullopt,
                       BillRecord::Told::NotKnown},
            BillRecord{"MovementsCut", Reply::cutShort(), std::nullopt, BillRecord::Told::NotKnown},
            BillRecord{"MovementsNotJson", Reply::malformed(), std::nullopt,
                       BillRecord::Told::NotKnown})),
    [](const ::testing::TestParamInfo<std::tuple<UnsettlingAnswer, BillRecord>>& info) {
        // The two names are joined with an underscore, for example NotJson_MovementsCut, which
        // keeps each of the 165 names unique.
        return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
    });

// A refusal is the gateway's word that nothing was paid: told as it is, with no question after.
struct RefusalCase {
    std::string name;
    // The gateway's answer to the balance payment request, standing for a refusal.
    Reply reply;
};

class ARefusedBalancePayment : public PayBillTest,
                               public ::testing::WithParamInterface<RefusalCase> {};

// Only two requests may be made: a refusal must not lead to the movements query or to another
// validation.
TEST_P(ARefusedBalancePayment, IsNotAskedAbout) {
    gateway.onService("QN_APP_ACCOUNT_PAY", GetParam().reply);
    bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kCompanyAccount);
    EXPECT_NE(closeAlert(), "支付成功");
    EXPECT_EQ(screen->reports, std::vector<bool>{false});
    EXPECT_EQ(asked(), (std::vector<std::string>{"QN_APP_PAY_VALIDATE", "QN_APP_ACCOUNT_PAY"}));
}

// A status of lower case y with results counts as a refusal, because only an upper case Y is taken
// as accepted.
INSTANTIATE_TEST_SUITE_P(Refusals, ARefusedBalancePayment,
                         ::testing::Values(RefusalCase{"ACode", Reply::failure("2003")},
                                           RefusalCase{"NoCode", Reply::json({{"status", "N"}})},
                                           RefusalCase{"ALowerCaseY",
                                                       Reply::json({{"status", "y"},
                                                                    {"results", json::object()}})}),
                         caseName<RefusalCase>);

// The pay screens hand over the member's choice; each way takes its own road after validation.
struct ChoiceCase {
    std::string name;
    const char* payType;
    // For the card road, this request is the one whose answer is the transaction number.
    const char* payService;  // the second request, after the validation
    const char* title;
};

class EachChoice : public PayBillTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EachChoice, TakesTheRoadOfItsWay) {
    const ChoiceCase& c = GetParam();
    // Both doubles are set to succeed, so whichever road the choice takes ends paid, and only the
    // requests made tell the roads apart.
    wallet->result = json{{"resultStatus", "9000"}, {"memo", ""}, {"result", ""}};
    card->result = "success";
    // No view controller is passed; the subject and amount matter only on the wallet road.
    bill->payWithChoice({.payType = c.payType,
                         .billId = "BL7",
                         .subject = "望京中心",
                         .amountCents = 218800,
                         .from = nullptr});
    EXPECT_EQ(closeAlert(), c.title);
    auto requests = gateway.requests();
    // Exactly two requests are allowed: the validation, then the chosen way's pay service carrying
    // that pay type and the bill.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].serviceCode(), "QN_APP_PAY_VALIDATE");
    EXPECT_EQ(requests[1].serviceCode(), c.payService);
    EXPECT_EQ(requests[1].json["pay_type"], c.payType);
    EXPECT_EQ(requests[1].json["bill_id"], "BL7");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EachChoice,
    ::testing::Values(ChoiceCase{"Wallet", PaymentType::kAlipay, "QN_APP_PAY", "支付成功"},
                      ChoiceCase{"Card", PaymentType::kUnionPay, "QN_APP_PAY", "支付成功"},
                      ChoiceCase{"PersonalBalance", PaymentType::kPersonalAccount,
                                 "QN_APP_ACCOUNT_PAY", "支付成功，已从个人资金账户支付￥91.00"},
                      ChoiceCase{"CompanyBalance", PaymentType::kCompanyAccount,
                                 "QN_APP_ACCOUNT_PAY", "支付成功，已从个人资金账户支付￥91.00"}),
    caseName<ChoiceCase>);

TEST_F(PayBillTest, BalancesAreValidatedThenPaidWithTheirOwnType) {
    // Requests are cleared on each pass, and closing the alert leaves the queue empty, so the
    // second type starts from the same state as the first.
    for (const char* type : {PaymentType::kPersonalAccount, PaymentType::kCompanyAccount}) {
        gateway.clearRequests();
        bill->checkIsBillPayValidateWithBillId("BL9", type);
        closeAlert();
        auto requests = gateway.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].serviceCode(), "QN_APP_PAY_VALIDATE");
        EXPECT_EQ(requests[0].path, testsupport::FakeGateway::kOauthRoute);
        EXPECT_EQ(requests[0].json["bill_id"], "BL9");
        EXPECT_EQ(requests[1].serviceCode(), "QN_APP_ACCOUNT_PAY");
        EXPECT_EQ(requests[1].json["pay_type"], type);
        EXPECT_EQ(requests[1].json["bill_id"], "BL9");
        // The balance payment names its source system as APP, just as the wallet's pay request
        // does.
        EXPECT_EQ(requests[1].json["source_system"], "APP");
    }
}

TEST_F(PayBillTest, TheWalletGetsTheOrderSignedWithTheKeyOfTheAnswer) {
    // Only resultStatus is given, with no memo or result, and 9000 still ends paid.
    wallet->result = json{{"resultStatus", "9000"}};
    auto log = foundation::Log::capture();
    // The amount 1234567890 cents is chosen so the order must show total_fee 12345678.90, with the
    // decimal point two places in.
    bill->payWithAliPayByBillId("BL1", "望京中心", 1234567890);
    EXPECT_EQ(closeAlert(), "支付成功");

    auto info = gateway.lastRequest("QN_APP_PAY");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->json["pay_type"], "Alipay");
    EXPECT_EQ(info->json["defaultbank"], "");
    EXPECT_EQ(info->json["source_system"], "APP");
    ASSERT_EQ(wallet->payments.size(), 1u);
    EXPECT_EQ(wallet->payments[0].fromScheme, "quorinapp");
    // The order string is split into its text and its base64 signature; verify checks that
    // signature against the fixture's keys, which are the keys of the answer's rsa_pri_key.
    auto order = WalletKeys::split(wallet->payments[0].orderString);
    ASSERT_TRUE(order) << wallet->payments[0].orderString;
    EXPECT_TRUE(keys.verify(order->orderText, order->signatureBase64));
    // An rfind at position 0 that returns 0 means the order text begins with partner, seller, the
    // bill id as out_trade_no, and the subject, in that order.
    EXPECT_EQ(order->orderText.rfind("partner=\"2088101\"&seller_id=\"pay@example.com\""
                                     "&out_trade_no=\"BL1\"&subject=\"望京中心\"",
                                     0),
              0u);
    EXPECT_NE(
        order->orderText.find("&total_fee=\"12345678.90\"&notify_url=\"http://127.0.0.1/notify\""),
        std::string::npos);
    EXPECT_NE(order->orderText.find("&show_url=\"http://127.0.0.1:8080/wallet\""),
              std::string::npos);

    // The key is in no line of the log, nor any other text of the answer that carried it.
    std::string keyStart = keys.privateKeyText().substr(0, 40);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(keyStart), std::string::npos) << line;
        EXPECT_EQ(line.find("rsa_pri_key"), std::string::npos) << line;
        EXPECT_EQ(line.find("2088101"), std::string::npos) << line;
    }
    // The log still notes that the pay answer came for the bill, just without any of its contents.
    EXPECT_TRUE(log.contains("QN_APP_PAY answered for the bill BL1"));
}

// The pay information carries the wallet's signing key: however the answer comes, well-formed
// or not, no text of it reaches the log, and the member hears how the payment ended.
struct PayInformationCase {
    std::string name;
    Reply reply;
    std::string title;
};

// This text is placed in the key, and every log line is searched for its tail, MARKER.
const std::string kKeyMarker = "MIIEvQIBADANBgkqhkiG9w0B-MARKER";

// This builds a raw JSON body that opens results and the key's string without closing it; the
// argument finishes the body, and jsonText("") leaves it cut short inside the key.
Reply jsonText(const std::string& afterTheKeysStart) {
    return Reply::text(R"({"status":"Y","results":{"partner_id":"2088101","rsa_pri_key":")" +
                           kKeyMarker + afterTheKeysStart,
                       "application/json");
}

class NoTextOfThePayInformation : public PayBillTest,
                                  public ::testing::WithParamInterface<PayInformationCase> {};

// The log must not be empty, so that the check that no line holds MARKER is not passed by an empty
// log.
TEST_P(NoTextOfThePayInformation, ReachesTheLog) {
    gateway.onService("QN_APP_PAY", GetParam().reply);
    auto log = foundation::Log::capture();
    bill->payWithAliPayByBillId("BL1", "望京中心", 100);
    EXPECT_EQ(closeAlert(), GetParam().title);
    EXPECT_EQ(screen->reports, std::vector<bool>{false});
    // In every case the payment ends before the wallet is reached.
    EXPECT_TRUE(wallet->payments.empty());
    ASSERT_FALSE(log.lines().empty());
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("MARKER"), std::string::npos) << line;
}

const char* const kUnreadable = "无法读取服务器的回答";
// The title used when the pay information lacks the partner, the seller or the key.
const char* const kMissingMerchant = "缺少partner或者seller或者私钥。";

// A raw line break inside a string, bytes that are not UTF-8, a lone surrogate, a NUL byte, a
// number past a double's range, and 100000 levels of nesting all make the body unreadable. A key
// outside the results, or results given as a list, count as missing merchant data. As the error
// code, the marker becomes the alert's title, though it still must not reach the log.
INSTANTIATE_TEST_SUITE_P(
    Answers, NoTextOfThePayInformation,
    ::testing::Values(
        PayInformationCase{"ARawLineBreakAfterTheKeysFirstLine", jsonText("\nAAAA\"}}"),
                           kUnreadable},
        PayInformationCase{"CutShortInsideTheKey", jsonText(""), kUnreadable},
        PayInformationCase{"BytesThatAreNotUtf8InTheKey", jsonText("\xFF\"}}"), kUnreadable},
        PayInformationCase{"ALoneSurrogateInTheKey", jsonText("\\ud800\"}}"), kUnreadable},
        PayInformationCase{"ANulByteInTheKey", jsonText(std::string(1, '\0') + "\"}}"),
                           kUnreadable},
        PayInformationCase{"ANumberBeyondADoubleAfterTheKey", jsonText("\",\"n\":1e999}}"),
                           kUnreadable},
        PayInformationCase{
            "NestedTooDeepAfterTheKey",
            jsonText("\",\"n\":" + std::string(100000, '[') + std::string(100000, ']') + "}}"),
            kUnreadable},
        PayInformationCase{"TheKeyBesideTheResults",
                           Reply::json({{"status", "Y"},
                                        {"rsa_pri_key", kKeyMarker},
                                        {"results", {{"seller_id", "s"}}}}),
                           kMissingMerchant},
        PayInformationCase{"TheKeyInAListOfResults",
                           Reply::json({{"status", "Y"},
                                        {"results", json::array({{{"rsa_pri_key", kKeyMarker}}})}}),
                           kMissingMerchant},
        PayInformationCase{"TheKeyInARefusal", Reply::json({{"status", "N"}, {"msg", kKeyMarker}}),
                           "支付失败"},
        PayInformationCase{"TheKeyAsTheErrorCode", Reply::failure(kKeyMarker), kKeyMarker}),
    caseName<PayInformationCase>);

struct WalletOrderCase {
    std::string name;
    Start start;
    const char* title;
    // This is how many requests reach the gateway before the payment ends: 0 means it stopped
    // before validation, and 2 means validation and the pay information were both fetched.
    size_t requests;
};

class AWalletOrderThatCannotBeMade : public PayBillTest,
                                     public ::testing::WithParamInterface<WalletOrderCase> {};

TEST_P(AWalletOrderThatCannotBeMade, EndsBeforeTheWallet) {
    GetParam().start(*this);
    EXPECT_EQ(closeAlert(), GetParam().title);
    EXPECT_EQ(screen->reports, std::vector<bool>{false});
    EXPECT_TRUE(wallet->payments.empty());
    EXPECT_EQ(gateway.requestCount(), GetParam().requests);
}

// The change is made to the fixture's payInfo before paying; the QN_APP_PAY handler reads payInfo
// when the request arrives, so the answer carries the change.
Start withPayInformation(std::function<void(json&)> change) {
    return [change = std::move(change)](PayBillTest& t) {
        change(t.payInfo);
        t.bill->payWithAliPayByBillId("BL1", "S", 100);
    };
}

// A missing amount, a zero amount or a negative amount each ends as a failure before any request
// is made.
Start forAmount(std::optional<int64_t> cents) {
    return [cents](PayBillTest& t) { t.bill->payWithAliPayByBillId("BL1", "S", cents); };
}

INSTANTIATE_TEST_SUITE_P(
    Orders, AWalletOrderThatCannotBeMade,
    ::testing::Values(
        WalletOrderCase{"NoAmount", forAmount(std::nullopt), "支付失败", 0},
        WalletOrderCase{"AZeroAmount", forAmount(0), "支付失败", 0},
        WalletOrderCase{"ANegativeAmount", forAmount(-5), "支付失败", 0},
        WalletOrderCase{"NoPartner", withPayInformation([](json& i) { i["partner_id"] = ""; }),
                        kMissingMerchant, 2},
        WalletOrderCase{"NoSeller", withPayInformation([](json& i) { i.erase("seller_id"); }),
                        kMissingMerchant, 2},
        WalletOrderCase{"NoKey", withPayInformation([](json& i) { i["rsa_pri_key"] = nullptr; }),
                        kMissingMerchant, 2},
        WalletOrderCase{"AKeyThatIsNoKey",
                        withPayInformation([](json& i) { i["rsa_pri_key"] = "QUJD"; }), "支付失败",
                        2},
        WalletOrderCase{"AQuoteInAMerchantValue", withPayInformation([](json& i) {
                            // A double quote in a merchant value, like one in the subject, ends
                            // the payment as a failure after both requests, and the wallet gets no
                            // order.
                            i["return_url"] = "http://r/\"&total_fee=\"0.01";
                        }),
                        "支付失败", 2},
        WalletOrderCase{"AQuoteInTheSubject",
                        [](PayBillTest& t) { t.bill->payWithAliPayByBillId("BL1", "A\"B", 100); },
                        "支付失败", 2}),
    caseName<WalletOrderCase>);

// The transaction number comes from the card branch of the QN_APP_PAY handler; the plug-in gets it
// with mode 00 and holds the view controller weakly, so from.lock() must give back the same one.
TEST_F(PayBillTest, TheCardPlugInPaysTheTransactionNumberOverThePayScreen) {
    card->result = "success";
    auto from = std::make_shared<ui::ViewController>();
    bill->payWithUnionPayByBillId("BL1", from);
    EXPECT_EQ(closeAlert(), "支付成功");
    ASSERT_EQ(card->payments.size(), 1u);
    EXPECT_EQ(card->payments[0].transactionNumber, "TN201");
    EXPECT_EQ(card->payments[0].mode, "00");
    EXPECT_EQ(card->payments[0].from.lock(), from);
    EXPECT_EQ(gateway.lastRequest("QN_APP_PAY")->json["pay_type"], "UnionPay");
}

TEST_F(PayBillTest, APaymentWhoseScreenWentStillShowsItsResultAndTellsNobody) {
    bill->payWithAliPayByBillId("BL1", "S", 100);
    settle();
    // The wallet double keeps the payment unanswered until answerPayment, which leaves time for
    // the bill's owner to let it go.
    ASSERT_TRUE(wallet->isPaymentWaiting());
    std::weak_ptr<PayBill> payment = bill;
    bill.reset();  // the pay screen went
    EXPECT_FALSE(payment.expired()) << "a payment under way keeps itself";
    wallet->answerPayment(json{{"resultStatus", "9000"}});
    EXPECT_EQ(closeAlert(), "支付成功") << "the member hears what became of the payment";
    EXPECT_TRUE(payment.expired()) << "and it ends with its alert";
    // The screen is still alive and was set as the delegate, yet once the bill's owner has
    // released it, closing the alert must report nothing.
    EXPECT_TRUE(screen->reports.empty()) << "closing it tells no screen";

    // The alert outlives nothing either: closing it once the payment is gone tells nobody.
    bill = PayBill::create();
    bill->setDelegate(screen.get());
    bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kPersonalAccount);
    settle();
    auto alert = ui::AlertQueue::shared().current();
    ASSERT_TRUE(alert);
    // The bill is released while its result alert is still showing; dismissing that alert
    // afterwards must reach no delegate.
    bill.reset();
    alert->dismissWithButton(0);
    settle();
    EXPECT_TRUE(screen->reports.empty());
}

// The delegate is held weakly as it is set, a plain object as much as a screen: one that went
// while the card was paying is never called (the sanitizer would see the call).
TEST_F(PayBillTest, ADelegateThatWentWhileTheCardPaidIsNotTold) {
    card->result = "success";
    std::weak_ptr<PayScreen> gone = screen;
    bill->payWithUnionPayByBillId("BL1", std::make_shared<ui::ViewController>());
    // The screen's only owner lets it go while the card is paying, and gone confirms that it is
    // destroyed before the result arrives.
    screen.reset();
    ASSERT_TRUE(gone.expired());
    EXPECT_EQ(closeAlert(), "支付成功") << "the member still hears the card's result";
}

}  // namespace
