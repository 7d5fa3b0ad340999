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

namespace {

// The pay screen's side: what it heard, in order.
class PayScreen : public PayBillDelegate {
public:
    void afterPayIsSuccess(bool success) override { reports.push_back(success); }
    std::vector<bool> reports;
};

}  // namespace

class PayBillTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        QNRequestManager::sharedManager().setAccessToken("T0KEN");
        wallet = std::make_shared<testsupport::RecordingWalletApi>();
        card = std::make_shared<testsupport::RecordingCardPaymentApi>();
        WalletApi::setCurrent(wallet);
        CardPaymentApi::setCurrent(card);
        gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "Y"}}));
        gateway.onService("QN_APP_PAY", [this](const testsupport::RecordedRequest& request) {
            if (request.json["pay_type"] == PaymentType::kUnionPay) {
                return Reply::envelope({{"tn", "TN201"}});
            }
            return Reply::envelope(payInfo);
        });
        gateway.onService("QN_APP_ACCOUNT_PAY",
                          Reply::envelope({{"pay_info", "支付成功，已从个人资金账户支付￥91.00"}}));
        payInfo = {{"partner_id", "2088101"},
                   {"seller_id", "pay@example.com"},
                   {"return_url", "http://127.0.0.1/notify"},
                   {"rsa_pri_key", keys.privateKeyText()}};
        bill = PayBill::create();
        screen = std::make_shared<PayScreen>();
        bill->setDelegate(screen);
    }

    // The member closes the result alert; its title. Fails when no alert shows.
    std::string closeAlert() {
        settle();
        auto alert = ui::AlertQueue::shared().current();
        EXPECT_TRUE(alert) << "no result alert";
        if (!alert) return "";
        EXPECT_EQ(alert->message(), "");
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确定"});
        EXPECT_EQ(alert->cancelButtonIndex(), -1) << "an ordinary button, drawn plain";
        std::string title = alert->title();
        alert->dismissWithButton(0);
        settle();
        return title;
    }

    WalletKeys keys;
    json payInfo;
    std::shared_ptr<testsupport::RecordingWalletApi> wallet;
    std::shared_ptr<testsupport::RecordingCardPaymentApi> card;
    std::shared_ptr<PayBill> bill;
    std::shared_ptr<PayScreen> screen;
};

TEST_F(PayBillTest, EveryRoadEndsInItsAlertAndOneReport) {
    struct Case {
        const char* name;
        std::function<void()> start;
        const char* title;
        bool success;
    };
    auto byWallet = [this](const char* status) {
        return [this, status] {
            wallet->result = json{{"resultStatus", status}, {"memo", "m"}, {"result", ""}};
            bill->payWithAliPayByBillId("BL1", "望京中心", 218800);
        };
    };
    auto byCard = [this](const char* result) {
        return [this, result] {
            card->result = result;
            bill->payWithUnionPayByBillId("BL1", nullptr);
        };
    };
    auto fromBalance = [this](const char* type) {
        return [this, type] { bill->checkIsBillPayValidateWithBillId("BL1", type); };
    };
    const Case cases[] = {
        {"wallet paid", byWallet("9000"), "支付成功", true},
        {"wallet cancelled", byWallet("6001"), "支付已取消", false},
        {"wallet processing", byWallet("8000"), "支付结果确认中，请稍后查看订单", false},
        {"wallet failed", byWallet("4000"), "4000 支付失败", false},
        {"card paid", byCard("success"), "支付成功", true},
        {"card cancelled", byCard("cancel"), "支付已取消", false},
        {"card failed", byCard("fail"), "支付失败", false},
        {"personal balance", fromBalance(PaymentType::kPersonalAccount),
         "支付成功，已从个人资金账户支付￥91.00", true},
        {"company balance", fromBalance(PaymentType::kCompanyAccount),
         "支付成功，已从个人资金账户支付￥91.00", true},
        {"validation refused",
         [this] {
             gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope({{"validate_status", "N"}}));
             bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kPersonalAccount);
         },
         "该账单暂时不能支付", false},
        {"validation without results",
         [this] {
             gateway.onService("QN_APP_PAY_VALIDATE", Reply::envelope(nullptr));
             bill->payWithAliPayByBillId("BL1", "S", 100);
         },
         "该账单暂时不能支付", false},
        {"balance too low",
         [this] {
             gateway.onService("QN_APP_ACCOUNT_PAY", Reply::failure("2003"));
             bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kPersonalAccount);
         },
         "余额不足", false},
        {"a code without text shows the code",
         [this] {
             gateway.onService("QN_APP_PAY_VALIDATE", Reply::failure("E01"));
             bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kCompanyAccount);
         },
         "E01", false},
        {"a refusal without code",
         [this] {
             gateway.onService("QN_APP_PAY", Reply::json({{"status", "N"}}));
             bill->payWithUnionPayByBillId("BL1", nullptr);
         },
         "支付失败", false},
        {"unknown way to pay", fromBalance("Cash"), "支付失败", false},
        {"no gateway",
         [this] {
             installSettings("http://127.0.0.1:1");
             bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kPersonalAccount);
         },
         "无法连接服务器", false},
        {"no transaction number",
         [this] {
             gateway.onService("QN_APP_PAY", Reply::envelope({{"tn", ""}}));
             bill->payWithUnionPayByBillId("BL1", nullptr);
         },
         "支付失败", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.start();
        EXPECT_EQ(closeAlert(), c.title);
        EXPECT_EQ(screen->reports, std::vector<bool>{c.success});
        EXPECT_EQ(ui::AlertQueue::shared().current(), nullptr) << "one alert only";
    }
}

// A balance payment whose answer does not settle it (a "Y" without the payment's text, or an
// answer lost or unreadable once the request went out) is followed by one question about the
// bill, and the member hears what the gateway recorded: still payable, the failure; paid, the
// success; no word, that the result is not known yet.
TEST_F(PayBillTest, AnUnsettledBalancePaymentIsToldAsTheBillsRecordSays) {
    const std::string unreadable = "无法读取服务器的回答";
    struct Answer {
        const char* name;
        std::function<Reply(const std::function<void()>& waitForRelease)> reply;
        std::string failure;  // what the member is told when the bill is still payable
        bool lateAnswer = false;  // the request gives up before the answer comes
    };
    const Answer answers[] = {
        {"results null", [](const std::function<void()>&) { return Reply::envelope(nullptr); }, "支付失败"},
        {"results a number", [](const std::function<void()>&) { return Reply::envelope(12345); }, "支付失败"},
        {"results without pay_info", [](const std::function<void()>&) { return Reply::envelope(json::object()); },
         "支付失败"},
        {"pay_info not a text", [](const std::function<void()>&) { return Reply::envelope({{"pay_info", 91}}); },
         "支付失败"},
        {"pay_info empty", [](const std::function<void()>&) { return Reply::envelope({{"pay_info", ""}}); },
         "支付失败"},
        {"an empty body", [](const std::function<void()>&) { return Reply::empty(); }, "支付失败"},
        {"a list", [](const std::function<void()>&) { return Reply::json(json::array({"Y"})); }, "支付失败"},
        {"no answer in time",
         [](const std::function<void()>& waitForRelease) {
             waitForRelease();
             return Reply::envelope({{"pay_info", "支付成功"}});
         },
         "请求超时", true},
        {"the connection cut after the request", [](const std::function<void()>&) { return Reply::cutShort(); },
         "无法连接服务器"},
        {"not JSON", [](const std::function<void()>&) { return Reply::malformed(); }, unreadable},
        {"HTTP 500",
         [](const std::function<void()>&) { return Reply::text("internal error", "text/plain", 500); },
         unreadable},
    };
    enum class Record { Payable, Paid, NotKnown };
    struct Check {
        const char* name;
        Reply reply;
        Record record;
    };
    const Check checks[] = {
        {"still payable", Reply::envelope({{"validate_status", "Y"}}), Record::Payable},
        {"paid", Reply::envelope({{"validate_status", "N"}}), Record::Paid},
        {"refused", Reply::failure("2001"), Record::NotKnown},
        {"cut short", Reply::cutShort(), Record::NotKnown},
        {"without a status", Reply::envelope(json::object()), Record::NotKnown},
        {"a status of no text", Reply::envelope({{"validate_status", false}}), Record::NotKnown},
    };
    // Requests that must give up, and every request of their case with them: quickly.
    net::HttpClient hurried;
    hurried.setTimeoutLimit(1.0);
    for (const Answer& a : answers) {
        for (const Check& c : checks) {
            SCOPED_TRACE(std::string(a.name) + ", then the record " + c.name);
            SetUp();
            HeldAnswer held;
            QNRequestManager::sharedManager().setHttpClient(a.lateAnswer ? &hurried : nullptr);
            auto validations = std::make_shared<std::atomic<int>>(0);
            gateway.onService("QN_APP_PAY_VALIDATE",
                              [validations, check = c.reply](const testsupport::RecordedRequest&) {
                                  // Payable before the payment; then as the case records it.
                                  return ++*validations == 1
                                             ? Reply::envelope({{"validate_status", "Y"}})
                                             : check;
                              });
            gateway.onService("QN_APP_ACCOUNT_PAY",
                              [wait = held.waiter(), reply = a.reply](
                                  const testsupport::RecordedRequest&) { return reply(wait); });
            gateway.clearRequests();
            auto log = foundation::Log::capture();
            bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kPersonalAccount);
            std::string told = c.record == Record::Payable ? a.failure
                               : c.record == Record::Paid  ? "支付成功"
                                                           : "支付结果未知，请稍后在订单列表中查看";
            EXPECT_EQ(closeAlert(), told);
            EXPECT_EQ(screen->reports, std::vector<bool>{c.record == Record::Paid});
            EXPECT_EQ(ui::AlertQueue::shared().current(), nullptr) << "one alert only";
            std::vector<std::string> asked;
            for (const auto& request : gateway.requests()) {
                asked.push_back(request.serviceCode());
                EXPECT_EQ(request.json["bill_id"], "BL1");
            }
            EXPECT_EQ(asked, (std::vector<std::string>{"QN_APP_PAY_VALIDATE", "QN_APP_ACCOUNT_PAY",
                                                       "QN_APP_PAY_VALIDATE"}))
                << "the bill is asked about once";
            EXPECT_TRUE(log.contains("QN_APP_ACCOUNT_PAY left the bill BL1 unsettled"));
            held.release();
            QNRequestManager::sharedManager().setHttpClient(nullptr);
        }
    }
}

// A refusal is the gateway's word that nothing was paid: told as it is, with no question after.
TEST_F(PayBillTest, ARefusedBalancePaymentIsNotAskedAbout) {
    for (const Reply& refusal : {Reply::failure("2003"), Reply::json({{"status", "N"}}),
                                 Reply::json({{"status", "y"}, {"results", json::object()}})}) {
        SetUp();
        gateway.onService("QN_APP_ACCOUNT_PAY", refusal);
        gateway.clearRequests();
        bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kCompanyAccount);
        EXPECT_NE(closeAlert(), "支付成功") << refusal.body;
        EXPECT_EQ(screen->reports, std::vector<bool>{false});
        EXPECT_EQ(gateway.requestsFor("QN_APP_PAY_VALIDATE").size(), 1u) << refusal.body;
    }
}

// The pay screens hand over the member's choice; each way takes its own road after validation.
TEST_F(PayBillTest, EachChoiceTakesTheRoadOfItsWay) {
    struct Case {
        const char* payType;
        const char* payService;  // the second request, after the validation
        const char* title;
    };
    const Case cases[] = {
        {PaymentType::kAlipay, "QN_APP_PAY", "支付成功"},
        {PaymentType::kUnionPay, "QN_APP_PAY", "支付成功"},
        {PaymentType::kPersonalAccount, "QN_APP_ACCOUNT_PAY",
         "支付成功，已从个人资金账户支付￥91.00"},
        {PaymentType::kCompanyAccount, "QN_APP_ACCOUNT_PAY",
         "支付成功，已从个人资金账户支付￥91.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payType);
        SetUp();
        gateway.clearRequests();
        wallet->result = json{{"resultStatus", "9000"}, {"memo", ""}, {"result", ""}};
        card->result = "success";
        bill->payWithChoice({.payType = c.payType,
                             .billId = "BL7",
                             .subject = "望京中心",
                             .amountCents = 218800,
                             .from = nullptr});
        EXPECT_EQ(closeAlert(), c.title);
        auto requests = gateway.requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].serviceCode(), "QN_APP_PAY_VALIDATE");
        EXPECT_EQ(requests[1].serviceCode(), c.payService);
        EXPECT_EQ(requests[1].json["pay_type"], c.payType);
        EXPECT_EQ(requests[1].json["bill_id"], "BL7");
    }
}

TEST_F(PayBillTest, BalancesAreValidatedThenPaidWithTheirOwnType) {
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
        EXPECT_EQ(requests[1].json["source_system"], "APP");
    }
}

TEST_F(PayBillTest, TheWalletGetsTheOrderSignedWithTheKeyOfTheAnswer) {
    wallet->result = json{{"resultStatus", "9000"}};
    auto log = foundation::Log::capture();
    bill->payWithAliPayByBillId("BL1", "望京中心", 1234567890);
    EXPECT_EQ(closeAlert(), "支付成功");

    auto info = gateway.lastRequest("QN_APP_PAY");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->json["pay_type"], "Alipay");
    EXPECT_EQ(info->json["defaultbank"], "");
    EXPECT_EQ(info->json["source_system"], "APP");
    ASSERT_EQ(wallet->payments.size(), 1u);
    EXPECT_EQ(wallet->payments[0].fromScheme, "quorinapp");
    auto order = WalletKeys::split(wallet->payments[0].orderString);
    ASSERT_TRUE(order) << wallet->payments[0].orderString;
    EXPECT_TRUE(keys.verify(order->orderText, order->signatureBase64));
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
    EXPECT_TRUE(log.contains("QN_APP_PAY answered for the bill BL1"));
}

// The pay information carries the wallet's signing key: however the answer comes, well-formed
// or not, no text of it reaches the log, and the member hears how the payment ended.
TEST_F(PayBillTest, NoTextOfThePayInformationReachesTheLog) {
    const std::string marker = "MIIEvQIBADANBgkqhkiG9w0B-MARKER";
    const std::string opening =
        R"({"status":"Y","results":{"partner_id":"2088101","rsa_pri_key":")";
    auto text = [](std::string body) { return Reply::text(std::move(body), "application/json"); };
    struct Case {
        const char* name;
        Reply reply;
        std::string title;
    };
    const std::string unreadable = "无法读取服务器的回答";
    const Case cases[] = {
        {"a raw line break after the key's first line", text(opening + marker + "\nAAAA\"}}"),
         unreadable},
        {"cut short inside the key", text(opening + marker), unreadable},
        {"bytes that are not UTF-8 in the key", text(opening + marker + "\xFF\"}}"), unreadable},
        {"a lone surrogate in the key", text(opening + marker + "\\ud800\"}}"), unreadable},
        {"a NUL byte in the key", text(opening + marker + std::string(1, '\0') + "\"}}"),
         unreadable},
        {"a number beyond a double after the key", text(opening + marker + "\",\"n\":1e999}}"),
         unreadable},
        {"nested too deep after the key",
         text(opening + marker + "\",\"n\":" + std::string(100000, '[') + std::string(100000, ']') +
              "}}"),
         unreadable},
        {"the key beside the results",
         Reply::json({{"status", "Y"}, {"rsa_pri_key", marker}, {"results", {{"seller_id", "s"}}}}),
         "缺少partner或者seller或者私钥。"},
        {"the key in a list of results",
         Reply::json({{"status", "Y"}, {"results", json::array({{{"rsa_pri_key", marker}}})}}),
         "缺少partner或者seller或者私钥。"},
        {"the key in a refusal", Reply::json({{"status", "N"}, {"msg", marker}}), "支付失败"},
        {"the key as the error code", Reply::failure(marker), marker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        gateway.onService("QN_APP_PAY", c.reply);
        auto log = foundation::Log::capture();
        bill->payWithAliPayByBillId("BL1", "望京中心", 100);
        EXPECT_EQ(closeAlert(), c.title);
        EXPECT_EQ(screen->reports, std::vector<bool>{false});
        EXPECT_TRUE(wallet->payments.empty());
        ASSERT_FALSE(log.lines().empty());
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("MARKER"), std::string::npos) << line;
    }
}

TEST_F(PayBillTest, AWalletOrderThatCannotBeMadeEndsBeforeTheWallet) {
    struct Case {
        const char* name;
        std::function<void()> start;
        const char* title;
        size_t requests;
    };
    auto pay = [this] { bill->payWithAliPayByBillId("BL1", "S", 100); };
    const Case cases[] = {
        {"no amount", [this] { bill->payWithAliPayByBillId("BL1", "S", std::nullopt); }, "支付失败",
         0},
        {"a zero amount", [this] { bill->payWithAliPayByBillId("BL1", "S", 0); }, "支付失败", 0},
        {"a negative amount", [this] { bill->payWithAliPayByBillId("BL1", "S", -5); }, "支付失败",
         0},
        {"no partner",
         [this, pay] {
             payInfo["partner_id"] = "";
             pay();
         },
         "缺少partner或者seller或者私钥。", 2},
        {"no seller",
         [this, pay] {
             payInfo.erase("seller_id");
             pay();
         },
         "缺少partner或者seller或者私钥。", 2},
        {"no key",
         [this, pay] {
             payInfo["rsa_pri_key"] = nullptr;
             pay();
         },
         "缺少partner或者seller或者私钥。", 2},
        {"a key that is no key",
         [this, pay] {
             payInfo["rsa_pri_key"] = "QUJD";
             pay();
         },
         "支付失败", 2},
        {"a quote in a merchant value",
         [this, pay] {
             payInfo["return_url"] = "http://r/\"&total_fee=\"0.01";
             pay();
         },
         "支付失败", 2},
        {"a quote in the subject", [this] { bill->payWithAliPayByBillId("BL1", "A\"B", 100); },
         "支付失败", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        gateway.clearRequests();
        c.start();
        EXPECT_EQ(closeAlert(), c.title);
        EXPECT_EQ(screen->reports, std::vector<bool>{false});
        EXPECT_TRUE(wallet->payments.empty());
        EXPECT_EQ(gateway.requestCount(), c.requests);
    }
}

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
    ASSERT_TRUE(wallet->isPaymentWaiting());
    std::weak_ptr<PayBill> payment = bill;
    bill.reset();  // the pay screen went
    EXPECT_FALSE(payment.expired()) << "a payment under way keeps itself";
    wallet->answerPayment(json{{"resultStatus", "9000"}});
    EXPECT_EQ(closeAlert(), "支付成功") << "the member hears what became of the payment";
    EXPECT_TRUE(payment.expired()) << "and it ends with its alert";
    EXPECT_TRUE(screen->reports.empty()) << "closing it tells no screen";

    // The alert outlives nothing either: closing it once the payment is gone tells nobody.
    bill = PayBill::create();
    bill->setDelegate(screen);
    bill->checkIsBillPayValidateWithBillId("BL1", PaymentType::kPersonalAccount);
    settle();
    auto alert = ui::AlertQueue::shared().current();
    ASSERT_TRUE(alert);
    bill.reset();
    alert->dismissWithButton(0);
    settle();
    EXPECT_TRUE(screen->reports.empty());
}
