// The stand-ins for the wallet app and the card plug-in, which settle payments in the demo
// gateway's simulations: what they post, and how the result comes back (the wallet's through the
// app's URL hand-back, as the real wallet app's does).
#include "ConnectionReset.h"
#include "ShellFixture.h"
#include "core/platformlibs/PaymentSimulation.h"
#include "core/platformlibs/SimulatedCardPaymentApi.h"
#include "core/platformlibs/SimulatedWalletApi.h"
#include "foundation/Log.h"
#include "net/HttpClient.h"

using testsupport::Reply;

namespace {

class CardResult : public ui::SharedDelegate<CardResult>, public CardPaymentResultDelegate {
public:
    void unionPayResult(const std::string& result) override { results.push_back(result); }
    std::vector<std::string> results;
};

}  // namespace

class PaymentSimulationTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        launch();
        simulatedWallet = SimulatedWalletApi::create();
        WalletApi::setCurrent(simulatedWallet);
    }

    // Pays `order` in the simulated wallet; the result the payment's callback got.
    std::optional<nlohmann::json> pay(const std::string& order) {
        std::optional<nlohmann::json> result;
        simulatedWallet->payOrder(order, "quorinapp",
                                  [&result](const nlohmann::json& r) { result = r; });
        settle();
        return result;
    }

    std::shared_ptr<SimulatedWalletApi> simulatedWallet;
};

TEST_F(PaymentSimulationTest, TheWalletResultComesBackThroughTheAppsUrlWithHostSafepay) {
    gateway.onPath(
        "/simulation/wallet",
        Reply::json({{"resultStatus", "6001"}, {"memo", "用户中途取消"}, {"result", ""}}));
    ASSERT_TRUE(PaymentSimulation::shared().chooseWalletOutcome("cancel"));
    journal->clear();
    auto log = foundation::Log::capture();
    auto result = pay("partner=\"2088\"&sign=\"SIG\"&sign_type=\"RSA\"");

    auto posted = gateway.lastRequestTo("/simulation/wallet");
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->method, "POST");
    EXPECT_EQ(posted->json,
              (nlohmann::json{{"order", "partner=\"2088\"&sign=\"SIG\"&sign_type=\"RSA\""},
                              {"outcome", "cancel"}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result,
              (nlohmann::json{{"resultStatus", "6001"}, {"memo", "用户中途取消"}, {"result", ""}}));
    // The app delegate took the URL and routed it: to the wallet library, then to WeChat.
    ASSERT_EQ(wechat->handledUrls.size(), 1u);
    EXPECT_EQ(wechat->handledUrls[0].rfind("quorinapp://safepay/?", 0), 0u);
    EXPECT_FALSE(log.contains("SIG"));
    EXPECT_FALSE(simulatedWallet->isPaymentWaiting());

    // The choice held for one payment: the next one pays.
    pay("partner=\"2088\"");
    EXPECT_EQ(gateway.lastRequestTo("/simulation/wallet")->json["outcome"], "success");
}

TEST_F(PaymentSimulationTest, AWalletThatCannotSettleStillComesBackWithAFailure) {
    struct Case {
        const char* name;
        Reply reply;
        const char* status;
    };
    const Case cases[] = {
        {"server error", Reply::text("down", "text/plain", 500), "4000"},
        {"not JSON", Reply::text("<html>", "text/html"), "4000"},
        {"no status", Reply::json({{"memo", "?"}}), "4000"},
        {"status of another kind", Reply::json({{"resultStatus", 9000}}), "4000"},
        {"processing", Reply::json({{"resultStatus", "8000"}, {"memo", 7}}), "8000"},
        {"a number beyond a double",
         Reply::text(R"({"resultStatus":"9000","n":1e999})", "application/json"), "4000"},
        {"nesting too deep",
         Reply::text(R"({"resultStatus":"9000","n":)" + std::string(1000, '[') +
                         std::string(1000, ']') + "}",
                     "application/json"),
         "4000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gateway.onPath("/simulation/wallet", c.reply);
        auto result = pay("partner=\"1\"");
        ASSERT_TRUE(result);
        EXPECT_EQ((*result)["resultStatus"], c.status);
        EXPECT_TRUE((*result)["memo"].is_string());
    }
    // No gateway at all: the wallet's network failure.
    installSettings("http://127.0.0.1:1");
    auto result = pay("partner=\"1\"");
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["resultStatus"], SimulatedWalletApi::kNetworkErrorStatus);
}

// An answer lost once the wallet's service may have taken the money is no failure: the wallet
// says its result is not known yet, as the real one does.
TEST_F(PaymentSimulationTest, AWalletWhoseAnswerIsLostSaysItsResultIsNotKnownYet) {
    gateway.onPath("/simulation/wallet", Reply::cutShort());
    auto result = pay("partner=\"1\"");
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["resultStatus"], SimulatedWalletApi::kProcessingStatus);
    EXPECT_TRUE((*result)["memo"].is_string());
}

TEST_F(PaymentSimulationTest, AResultUrlWithNoPaymentWaitingGoesToTheCallbackGivenWithIt) {
    auto log = foundation::Log::capture();
    std::string url = SimulatedWalletApi::resultUrl(
        "quorinapp", {{"resultStatus", "9000"}, {"memo", ""}, {"result", "ok"}});
    EXPECT_TRUE(ui::Application::shared().openURL(url, "wallet"));
    settle();
    // The application delegate's own callback only logs it.
    EXPECT_TRUE(
        log.contains("result = {\"memo\":\"\",\"result\":\"ok\",\"resultStatus\":\"9000\"}"));
}

TEST_F(PaymentSimulationTest, OnlyAReadableSafepayUrlCarriesAResult) {
    nlohmann::json paid{{"resultStatus", "9000"}, {"memo", "m"}, {"result", "r"}};
    struct Case {
        std::string url;
        std::optional<nlohmann::json> result;
    };
    const Case cases[] = {
        {SimulatedWalletApi::resultUrl("quorinapp", paid), paid},
        {SimulatedWalletApi::resultUrl("quorinapp", paid) + "#end", paid},
        {"quorinapp://safepay/?%7B%22resultStatus%22%3A%226001%22%7D",
         nlohmann::json{{"resultStatus", "6001"}, {"memo", ""}, {"result", ""}}},
        {"quorinapp://platformapi/?%7B%22resultStatus%22%3A%229000%22%7D", std::nullopt},
        {"quorinapp://safepay", std::nullopt},
        {"quorinapp://safepay/?%zz", std::nullopt},
        {"quorinapp://safepay/?not-json", std::nullopt},
        {"quorinapp://safepay/?%5B%5D", std::nullopt},
        {"quorinapp://safepay/?%7B%22memo%22%3A%22x%22%7D", std::nullopt},
        {"quorinapp://safepay/?%7B%22resultStatus%22%3A%229000%22%2C%22n%22%3A1e999%7D",
         std::nullopt},
        {"quorinapp://safepay/?%7B%22resultStatus%22%3A%22%5Cud800%22%7D", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SimulatedWalletApi::resultFromUrl(c.url), c.result);
    }
}

TEST_F(PaymentSimulationTest, TheCardScreenReportsWhatTheSimulationAnswers) {
    auto delegate = std::make_shared<CardResult>();
    auto card = SimulatedCardPaymentApi::create();
    struct Case {
        const char* choice;
        Reply reply;
        const char* result;
    };
    const Case cases[] = {
        {"fail", Reply::json({{"result", "fail"}, {"memo", "银行卡支付失败"}}), "fail"},
        {"cancel", Reply::json({{"result", "cancel"}}), "cancel"},
        {"success", Reply::json({{"result", "success"}}), "success"},
        {"success", Reply::json({{"result", "maybe"}}), "fail"},
        {"success", Reply::text("busy", "text/plain", 503), "fail"},
        {"success", Reply::text(R"({"result":"success","n":-1e999})", "application/json"), "fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        gateway.onPath("/simulation/card", c.reply);
        ASSERT_TRUE(PaymentSimulation::shared().chooseCardOutcome(c.choice));
        delegate->results.clear();
        EXPECT_TRUE(card->startPay("TN0001", "00", nullptr, delegate.get()));
        EXPECT_TRUE(delegate->results.empty()) << "answered inside the call";
        settle();
        EXPECT_EQ(delegate->results, std::vector<std::string>{c.result});
        EXPECT_EQ(gateway.lastRequestTo("/simulation/card")->json,
                  (nlohmann::json{{"tn", "TN0001"}, {"outcome", c.choice}}));
    }
    // A delegate that is gone hears nothing.
    gateway.onPath("/simulation/card", Reply::json({{"result", "success"}}));
    std::weak_ptr<CardResult> gone;
    {
        auto shortLived = std::make_shared<CardResult>();
        gone = shortLived;
        card->startPay("TN0002", "00", nullptr, shortLived.get());
    }
    settle();
    EXPECT_TRUE(gone.expired());
}

// The card screen's answer lost once the payment may have been settled: the plug-in asks once
// what became of the transaction and reports that; a transaction never settled, or no word,
// failed.
TEST_F(PaymentSimulationTest, ACardScreenWhoseAnswerIsLostReportsWhatBecameOfTheTransaction) {
    auto delegate = std::make_shared<CardResult>();
    auto card = SimulatedCardPaymentApi::create();
    gateway.onPath("/simulation/card", Reply::cutShort());
    struct Case {
        Reply asked;
        const char* result;
    };
    const Case cases[] = {
        {Reply::json({{"result", "success"}}), "success"},
        {Reply::json({{"result", "cancel"}}), "cancel"},
        {Reply::json({{"result", "none"}, {"memo", "交易未完成"}}), "fail"},
        {Reply::cutShort(), "fail"},
        {Reply::text("busy", "text/plain", 503), "fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.body);
        gateway.onPath("/simulation/card/result", c.asked);
        gateway.clearRequests();
        delegate->results.clear();
        card->startPay("TN0003", "00", nullptr, delegate.get());
        settle();
        EXPECT_EQ(delegate->results, std::vector<std::string>{c.result});
        auto asked = gateway.requests();
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[1].path, "/simulation/card/result");
        EXPECT_EQ(asked[1].json, (nlohmann::json{{"tn", "TN0003"}}));
    }
    // A card screen out of reach settled nothing: no question after it.
    installSettings("http://127.0.0.1:1");
    delegate->results.clear();
    card->startPay("TN0004", "00", nullptr, delegate.get());
    settle();
    EXPECT_EQ(delegate->results, std::vector<std::string>{"fail"});
}

TEST_F(PaymentSimulationTest, OnlyTheSimulationsOwnWordsAreChoices) {
    auto& simulation = PaymentSimulation::shared();
    EXPECT_FALSE(simulation.chooseWalletOutcome("maybe"));
    EXPECT_FALSE(simulation.chooseCardOutcome("processing")) << "the card knows no processing";
    EXPECT_TRUE(simulation.chooseWalletOutcome("processing"));
    EXPECT_EQ(simulation.takeWalletOutcome(), "processing");
    EXPECT_EQ(simulation.takeWalletOutcome(), "success");
    EXPECT_EQ(simulation.takeCardOutcome(), "success");
}

// A payment goes out once: when the kept-alive connection it went out on dies before any byte
// of the answer, it is not sent again (libcurl would, on a new connection), and the stand-ins
// treat it as an answer lost.
TEST_F(PaymentSimulationTest, APaymentArrivesOnceWhenItsKeptAliveConnectionDies) {
    testsupport::FakeGateway keptAlive(testsupport::Connections::KeptAlive);
    installSettings(keptAlive.baseUrl());
    keptAlive.onPath("/query", Reply::envelope());
    keptAlive.onPath("/simulation/card/result", Reply::json({{"result", "success"}}));
    for (const char* route : {"/simulation/wallet", "/simulation/card"}) {
        keptAlive.onPath(route, testsupport::resetTheFirst(Reply::json(
                                    {{"resultStatus", "9000"}, {"result", "success"}})));
    }
    // A query first leaves a connection alive for the payment to go out on.
    auto warmUp = [&] {
        std::optional<net::HttpResult> answer;
        net::HttpClient::shared().send(
            {.url = keptAlive.url("/query"), .repeatable = true},
            [&answer](net::HttpResult result) { answer = std::move(result); });
        settle();
        ASSERT_TRUE(answer && answer->ok());
    };
    auto arrivals = [&](const std::string& path) { return testsupport::arrivals(keptAlive, path); };

    warmUp();
    auto result = pay("partner=\"1\"");
    EXPECT_EQ(arrivals("/simulation/wallet"), 1u);
    ASSERT_TRUE(result);
    EXPECT_EQ((*result)["resultStatus"], SimulatedWalletApi::kProcessingStatus);

    warmUp();
    auto delegate = std::make_shared<CardResult>();
    SimulatedCardPaymentApi::create()->startPay("TN0005", "00", nullptr, delegate.get());
    settle();
    EXPECT_EQ(arrivals("/simulation/card"), 1u);
    // The answer lost, the plug-in asked what became of the transaction.
    EXPECT_EQ(arrivals("/simulation/card/result"), 1u);
    EXPECT_EQ(delegate->results, std::vector<std::string>{"success"});
}
