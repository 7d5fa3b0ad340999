#include "CoreFixture.h"
#include "core/gateway/ResponseHelper.h"
#include "ui/AlertQueue.h"
#include "ui/AlertView.h"

class ResponseHelperTest : public CoreFixture {};

TEST_F(ResponseHelperTest, StatusTestAndTheAlertItQueues) {
    struct Case {
        const char* name;
        std::optional<nlohmann::json> answer;
        bool yes;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"Y", nlohmann::json{{"status", "Y"}}, true, {}},
        {"Y with null results", nlohmann::json{{"status", "Y"}, {"results", nullptr}}, true, {}},
        {"lower-case y", nlohmann::json{{"status", "y"}}, false, {"操作无法完成"}},
        {"N with known numeric code",
         nlohmann::json{{"status", "N"}, {"errorCode", 1002}},
         false,
         {"账号或密码错误"}},
        {"N with known text code",
         nlohmann::json{{"status", "N"}, {"errorCode", "1003"}},
         false,
         {"验证码错误"}},
        {"N with unknown code",
         nlohmann::json{{"status", "N"}, {"errorCode", 4711}},
         false,
         {"4711"}},
        {"N with a sentence",
         nlohmann::json{{"status", "N"}, {"errorCode", "余额不足，请充值"}},
         false,
         {"余额不足，请充值"}},
        // An alert never says nothing: without a code it says the operation failed.
        {"N without code", nlohmann::json{{"status", "N"}}, false, {"操作无法完成"}},
        {"N with an empty code",
         nlohmann::json{{"status", "N"}, {"errorCode", ""}},
         false,
         {"操作无法完成"}},
        {"N with a null code",
         nlohmann::json{{"status", "N"}, {"errorCode", nullptr}},
         false,
         {"操作无法完成"}},
        {"status as number", nlohmann::json{{"status", 1}}, false, {"操作无法完成"}},
        {"no answer", std::nullopt, false, {"操作无法完成"}},
        {"a list", nlohmann::json::array({1}), false, {"操作无法完成"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResponseHelper::isResponseStatusYes(c.answer), c.yes) << c.name;
        EXPECT_EQ(ui::AlertQueue::shared().count(), 0u) << c.name << ": never inside the call";
        EXPECT_EQ(drainAlerts(), c.alerts) << c.name;
        EXPECT_EQ(ResponseHelper::isResponseStatusYesForNotShowErrorMessage(c.answer), c.yes);
        EXPECT_TRUE(drainAlerts().empty()) << c.name;
    }
}

// The services that have always been taken in either case; the alerting test stays "Y" only.
TEST_F(ResponseHelperTest, EitherCaseAcceptsLowerCaseYAndNothingElse) {
    using ResponseHelper::StatusCase;
    struct Case {
        const char* name;
        std::optional<nlohmann::json> answer;
        bool yes;
    };
    const Case cases[] = {
        {"Y", nlohmann::json{{"status", "Y"}}, true},
        {"y", nlohmann::json{{"status", "y"}}, true},
        {"N", nlohmann::json{{"status", "N"}}, false},
        {"yes", nlohmann::json{{"status", "yes"}}, false},
        {"no status", nlohmann::json::object(), false},
        {"a text", nlohmann::json("y"), false},
        {"no answer", std::nullopt, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResponseHelper::isResponseStatusYesForNotShowErrorMessage(c.answer,
                                                                            StatusCase::EitherCase),
                  c.yes)
            << c.name;
        EXPECT_TRUE(drainAlerts().empty()) << c.name;
    }
}

TEST_F(ResponseHelperTest, ResultsByKind) {
    nlohmann::json list = {{"status", "Y"}, {"results", nlohmann::json::array()}};
    nlohmann::json dict = {{"status", "Y"}, {"results", {{"a", 1}}}};
    nlohmann::json null = {{"status", "Y"}, {"results", nullptr}};
    nlohmann::json text = {{"status", "Y"}, {"results", "done"}};
    ASSERT_NE(ResponseHelper::getResultList(list), nullptr);
    EXPECT_TRUE(ResponseHelper::getResultList(list)->empty());
    EXPECT_EQ(ResponseHelper::getResultDict(list), nullptr);
    EXPECT_EQ(ResponseHelper::getResultList(dict), nullptr);
    EXPECT_EQ((*ResponseHelper::getResultDict(dict))["a"], 1);
    for (const auto& answer : {null, text, nlohmann::json("x")}) {
        EXPECT_EQ(ResponseHelper::getResultList(answer), nullptr);
        EXPECT_EQ(ResponseHelper::getResultDict(answer), nullptr);
    }
}

TEST_F(ResponseHelperTest, TwoCallsShowTwoAlertsOneAfterTheOther) {
    nlohmann::json first = 1001, second = "9001";
    ResponseHelper::showErrorMessage(&first);
    ResponseHelper::showErrorMessage(&second);
    settle();
    ASSERT_EQ(ui::AlertQueue::shared().count(), 2u);
    EXPECT_EQ(drainAlerts(),
              (std::vector<std::string>{"您尚未登录或登录已过期，请重新登录", "未知的服务"}));
}

TEST_F(ResponseHelperTest, ErrorTextFollowsTheLanguage) {
    Language::setLanguage(Language::kEnglish);
    nlohmann::json code = 2003;
    EXPECT_EQ(ResponseHelper::errorText(&code), "The balance is too low");
    EXPECT_EQ(ResponseHelper::errorText(nullptr), "The operation could not be completed.");
}

// Every code the demo gateway answers reads as a sentence in both languages, not as its number.
TEST_F(ResponseHelperTest, EveryCodeOfTheGatewayHasItsSentence) {
    struct Case {
        int code;
        std::string chinese, english;  // empty: only checked to be a sentence
    };
    const Case cases[] = {
        {1001, "", ""},
        {1002, "", ""},
        {1003, "", ""},
        {1004, "", ""},
        {1005, "", ""},
        {1006, "尝试次数过多，请稍后再试", "Too many tries. Please try again later."},
        {2001, "", ""},
        {2002, "", ""},
        {2003, "", ""},
        {3001, "您没有权限进行此操作", "You are not allowed to do this."},
        {3002, "活动名额已满或已结束", "This event is full or over."},
        {3003, "您已报名该活动", "You have already signed up."},
        {9001, "", ""},
        {9002, "", ""},
    };
    for (const std::string language : {Language::kChinese, Language::kEnglish}) {
        Language::setLanguage(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.code) + " in " + language);
            nlohmann::json code = c.code;
            std::string text = ResponseHelper::errorText(&code);
            EXPECT_NE(text, std::to_string(c.code));
            const std::string& expected = language == Language::kChinese ? c.chinese : c.english;
            if (!expected.empty()) {
                EXPECT_EQ(text, expected);
            }
        }
    }
}

TEST_F(ResponseHelperTest, ShowingFromABackgroundThreadQueuesOnTheMainLoop) {
    std::thread worker([] {
        ResponseHelper::isResponseStatusYes(nlohmann::json{{"errorCode", 2002}});
    });
    worker.join();
    EXPECT_EQ(drainAlerts(), std::vector<std::string>{"没有空余的工位或会议室"});
}
