/*
 * Tests how ResponseHelper reads a GatewayAnswer envelope. The quiet status test never alerts,
 * while the alerting status test queues an alert on ui::AlertQueue that appears only after the
 * call returns, even when the call is made from a background thread. getResultList and
 * getResultDict return the results only when they have the kind asked for. The alert text for a
 * failure is also the answer's errorText, and showErrorMessage queues that same text again.
 */
#include <thread>
#include <utility>

#include "CoreFixture.h"
#include "core/gateway/ResponseHelper.h"
#include "ui/AlertQueue.h"

using nlohmann::json;

class ResponseHelperTest : public CoreFixture {};

// The status test, quiet and with its alert, for every body a gateway could send.
TEST_F(ResponseHelperTest, TheStatusTestAndTheAlertOfAFailure) {
    using StatusCase = ResponseHelper::StatusCase;
    struct Case {
        const char* name;
        std::optional<json> body;
        bool yes, eitherCase;
        std::vector<std::string> alerts;
    };
    // By default only an exact "Y" passes; EitherCase also accepts "y". A known numeric or text
    // errorCode maps to its fixed text, and an unknown code or a sentence is shown as it stands.
    // An empty, null or object code falls back to the generic text, and so does any body that is
    // not an object. A code still picks the text when the status is missing.
    const Case cases[] = {
        {"Y", json{{"status", "Y"}}, true, true, {}},
        {"Y with null results", json{{"status", "Y"}, {"results", nullptr}}, true, true, {}},
        {"lower-case y", json{{"status", "y"}}, false, true, {"操作无法完成"}},
        {"yes", json{{"status", "yes"}}, false, false, {"操作无法完成"}},
        {"N with a known numeric code",
         json{{"status", "N"}, {"errorCode", 1002}},
         false,
         false,
         {"账号或密码错误"}},
        {"N with a known text code",
         json{{"status", "N"}, {"errorCode", "1003"}},
         false,
         false,
         {"验证码错误"}},
        {"N with an unknown code",
         json{{"status", "N"}, {"errorCode", 4711}},
         false,
         false,
         {"4711"}},
        {"N with a sentence",
         json{{"status", "N"}, {"errorCode", "余额不足，请充值"}},
         false,
         false,
         {"余额不足，请充值"}},
        // An alert never says nothing: without a code it says the operation failed.
        {"N without a code", json{{"status", "N"}}, false, false, {"操作无法完成"}},
        {"N with an empty code",
         json{{"status", "N"}, {"errorCode", ""}},
         false,
         false,
         {"操作无法完成"}},
        {"N with a null code",
         json{{"status", "N"}, {"errorCode", nullptr}},
         false,
         false,
         {"操作无法完成"}},
        {"N with a code of another kind",
         json{{"status", "N"}, {"errorCode", {{"a", 1}}}},
         false,
         false,
         {"操作无法完成"}},
        // Without a status the envelope fails, and its code still names why.
        {"no status", json{{"errorCode", 2002}}, false, false, {"没有空余的工位或会议室"}},
        {"status as a number", json{{"status", 1}}, false, false, {"操作无法完成"}},
        {"null status", json{{"status", nullptr}}, false, false, {"操作无法完成"}},
        {"a list holding an envelope",
         json::array({json{{"status", "Y"}}}),
         false,
         false,
         {"操作无法完成"}},
        {"a bare text", json("Y"), false, false, {"操作无法完成"}},
        {"a bare null", json(nullptr), false, false, {"操作无法完成"}},
        {"no answer", std::nullopt, false, false, {"操作无法完成"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GatewayAnswer answer(c.body);
        EXPECT_EQ(ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer), c.yes);
        EXPECT_EQ(ResponseHelper::isResponseStatusYesForNotShowErrorMessage(answer,
                                                                            StatusCase::EitherCase),
                  c.eitherCase);
        // None of these bodies holds a list or an object result, so every accessor yields nullptr.
        EXPECT_EQ(ResponseHelper::getResultList(answer), nullptr);
        EXPECT_EQ(ResponseHelper::getResultDict(std::as_const(answer)), nullptr);
        EXPECT_EQ(ResponseHelper::getResultDict(answer), nullptr);
        EXPECT_TRUE(drainAlerts().empty()) << "the quiet test never alerts";

        EXPECT_EQ(ResponseHelper::isResponseStatusYes(answer), c.yes);
        // The alert is queued only after the call returns, so the queue is still empty here.
        EXPECT_EQ(ui::AlertQueue::shared().count(), 0u) << "never inside the call";
        EXPECT_EQ(drainAlerts(), c.alerts);
        if (!c.yes) {
            // A failed answer's errorText equals its alert, and showErrorMessage queues that text
            // a second time.
            EXPECT_EQ(answer.errorText(), c.alerts.front());
            ResponseHelper::showErrorMessage(answer);
            EXPECT_EQ(drainAlerts(), c.alerts);
        }
    }
}

// The results only when of the kind asked for, whatever the status says.
TEST_F(ResponseHelperTest, ResultsAsAListOrADictionary) {
    struct Case {
        const char* name;
        std::optional<json> body;
        std::optional<json> list, dict;
    };
    // The result is returned by its kind alone: a refusal's list still comes back. A top-level
    // array is not an envelope, so nothing is returned.
    const Case cases[] = {
        {"a list", json{{"status", "Y"}, {"results", {1, 2}}}, json{1, 2}, std::nullopt},
        {"an empty list", json{{"status", "Y"}, {"results", json::array()}}, json::array(),
         std::nullopt},
        {"an object", json{{"status", "Y"}, {"results", {{"a", 1}}}}, std::nullopt, json{{"a", 1}}},
        {"an empty object", json{{"status", "Y"}, {"results", json::object()}}, std::nullopt,
         json::object()},
        {"a text", json{{"status", "Y"}, {"results", "done"}}, std::nullopt, std::nullopt},
        {"a number", json{{"status", "Y"}, {"results", 5}}, std::nullopt, std::nullopt},
        {"null", json{{"status", "Y"}, {"results", nullptr}}, std::nullopt, std::nullopt},
        {"none", json{{"status", "Y"}}, std::nullopt, std::nullopt},
        {"a refusal's list", json{{"status", "N"}, {"results", {1}}}, json{1}, std::nullopt},
        {"a list holding an envelope", json::array({json{{"results", {1}}}}), std::nullopt,
         std::nullopt},
        {"no answer", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GatewayAnswer answer(c.body);
        const json* list = ResponseHelper::getResultList(answer);
        const json* dict = ResponseHelper::getResultDict(std::as_const(answer));
        EXPECT_EQ(list ? std::optional<json>(*list) : std::nullopt, c.list);
        EXPECT_EQ(dict ? std::optional<json>(*dict) : std::nullopt, c.dict);
        // The const and non-const overloads return the same address.
        EXPECT_EQ(ResponseHelper::getResultDict(answer), dict) << "both read the same results";
    }
    EXPECT_TRUE(drainAlerts().empty()) << "reading never alerts";
}

// A payment's answer gives up its signing key: the results may be taken apart in place.
TEST_F(ResponseHelperTest, ResultsMayBeTakenApart) {
    GatewayAnswer answer(json{{"status", "Y"}, {"results", {{"key", "secret"}, {"id", 1}}}});
    // The non-const overload returns a result that can be changed, and the change shows in
    // logText.
    ResponseHelper::getResultDict(answer)->erase("key");
    EXPECT_EQ(*ResponseHelper::getResultDict(answer), (json{{"id", 1}}));
    EXPECT_EQ(answer.logText(), (json{{"status", "Y"}, {"results", {{"id", 1}}}}).dump());
}

TEST_F(ResponseHelperTest, TwoFailuresShowTwoAlertsOneAfterTheOther) {
    ResponseHelper::showErrorMessage(GatewayAnswer(json{{"status", "N"}, {"errorCode", 1001}}));
    ResponseHelper::showErrorMessage(GatewayAnswer(json{{"status", "N"}, {"errorCode", "9001"}}));
    settle();
    // Both alerts are queued in call order, and neither replaces the other.
    ASSERT_EQ(ui::AlertQueue::shared().count(), 2u);
    EXPECT_EQ(drainAlerts(),
              (std::vector<std::string>{"您尚未登录或登录已过期，请重新登录", "未知的服务"}));
}

TEST_F(ResponseHelperTest, AFailureTestedOnABackgroundThreadAlertsOnTheMainLoop) {
    std::thread worker([] {
        // Only the alerting test runs on the worker, yet its alert can still be drained on the
        // test thread.
        ResponseHelper::isResponseStatusYes(GatewayAnswer(json{{"errorCode", 2002}}));
    });
    worker.join();
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"没有空余的工位或会议室"});
}
