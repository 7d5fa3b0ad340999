/*
 * Exercises GatewayAnswer, the reader over a gateway's optional JSON body, using CoreFixture,
 * whose drainAlerts collects the alerts shown during a test. A well-formed body is an object
 * envelope with status, errorCode and results members. The tests feed it many JSON shapes and
 * check that every accessor yields an empty or false answer instead of throwing, and that logText
 * stays on one line. They also check that error texts come from the table of the current Language
 * for each code the gateway sends.
 */
#include "CoreFixture.h"
#include "core/gateway/GatewayAnswer.h"

using nlohmann::json;

class GatewayAnswerTest : public CoreFixture {};

// Every body a gateway could send: its other parts read as none, and nothing throws.
TEST_F(GatewayAnswerTest, HostileBodiesReadAsNoneNeverThrow) {
    struct Case {
        const char* name;
        std::optional<json> body;
        bool refused;
        std::string codeText;
        bool hasCode;
    };
    // A refusal is a text status other than exactly "Y", so "y" and "yes" also refuse, while a
    // missing, numeric or null status does not. hasCode is true only for a numeric or text code,
    // even an empty one. A true code prints as "1" but still counts as no code.
    const Case cases[] = {
        {"Y", json{{"status", "Y"}}, false, "", false},
        {"lower-case y", json{{"status", "y"}}, true, "", false},
        {"yes", json{{"status", "yes"}}, true, "", false},
        {"N with a numeric code", json{{"status", "N"}, {"errorCode", 1002}}, true, "1002", true},
        {"N with a text code", json{{"status", "N"}, {"errorCode", "1003"}}, true, "1003", true},
        {"N with code 0", json{{"status", "N"}, {"errorCode", 0}}, true, "0", true},
        {"N with an empty code", json{{"status", "N"}, {"errorCode", ""}}, true, "", true},
        {"N with a null code", json{{"status", "N"}, {"errorCode", nullptr}}, true, "", false},
        {"N with a code of another kind", json{{"status", "N"}, {"errorCode", {{"a", 1}}}}, true,
         "", false},
        {"N with a true code", json{{"status", "N"}, {"errorCode", true}}, true, "1", false},
        {"N without a code", json{{"status", "N"}}, true, "", false},
        // No envelope, or no status in it: no refusal.
        {"no status", json{{"errorCode", 2002}}, false, "2002", true},
        {"status as a number", json{{"status", 1}, {"errorCode", "E"}}, false, "E", true},
        {"null status", json{{"status", nullptr}}, false, "", false},
        {"empty object", json::object(), false, "", false},
        {"a list", json::array({json{{"status", "Y"}}}), false, "", false},
        {"a bare text", json("Y"), false, "", false},
        {"a bare number", json(42), false, "", false},
        {"a bare null", json(nullptr), false, "", false},
        {"an empty body", std::nullopt, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GatewayAnswer answer(c.body);
        // logText is "(empty)" for a missing or null body, and the compact dump of the body
        // otherwise.
        EXPECT_EQ(answer.logText(), answer.isEmpty() ? "(empty)" : c.body->dump());
        EXPECT_EQ(answer.refused(), c.refused);
        EXPECT_EQ(answer.codeText(), c.codeText);
        EXPECT_EQ(answer.hasCode(), c.hasCode);
        // An empty answer is either no body at all or a JSON null; an empty object is not empty.
        EXPECT_EQ(answer.isEmpty(), !c.body || c.body->is_null());
        // None of these bodies has a results member, so both result readers answer none.
        EXPECT_EQ(answer.results(), nullptr);
        EXPECT_FALSE(answer.resultText());
    }
    // Reading an answer must never raise an alert; the alerts in the last test come only from
    // showCode.
    EXPECT_TRUE(drainAlerts().empty()) << "reading never alerts";
}

TEST_F(GatewayAnswerTest, ResultsOfAnyKind) {
    struct Case {
        const char* name;
        json results;
        bool any;
        std::optional<std::string> text;
    };
    // results() is null only for a JSON null member. An empty list still counts as results.
    // resultText answers only when the results are a text.
    const Case cases[] = {
        {"a list", json::array({1}), true, std::nullopt},
        {"an empty list", json::array(), true, std::nullopt},
        {"an object", json{{"a", 1}}, true, std::nullopt},
        {"a text", "done", true, "done"},
        {"a number", 5, true, std::nullopt},
        {"null", nullptr, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GatewayAnswer answer(json{{"status", "Y"}, {"results", c.results}});
        EXPECT_EQ(answer.results() != nullptr, c.any);
        if (c.any) EXPECT_EQ(*answer.results(), c.results);
        EXPECT_EQ(answer.resultText(), c.text);
        // Null counts as none, except to the one reader that tells it from no results at all.
        ASSERT_NE(answer.rawResults(), nullptr);
        EXPECT_EQ(*answer.rawResults(), c.results);
    }
    // rawResults is null when there is no results member, or when the body is not an object: a
    // list whose element holds results does not count.
    EXPECT_EQ(GatewayAnswer(json{{"status", "Y"}}).rawResults(), nullptr);
    EXPECT_EQ(GatewayAnswer(json::array({json{{"results", 1}}})).rawResults(), nullptr);
}

// The log's form of an answer: one line whatever the values hold, and a broken text in an answer
// built here (none parsed from the wire is) replaced rather than thrown on.
TEST_F(GatewayAnswerTest, LogTextIsOneLineThatNeverThrows) {
    struct Case {
        const char* name;
        std::optional<json> body;
        std::string line;
    };
    // The dump escapes the line break as \n, so the log keeps one line per answer. The invalid
    // 0xFF byte comes out as the Unicode replacement character instead of throwing.
    const Case cases[] = {
        {"an envelope", json{{"status", "N"}, {"errorCode", 1002}},
         R"({"errorCode":1002,"status":"N"})"},
        {"a line break in a value", json{{"results", "a\nb"}}, R"({"results":"a\nb"})"},
        {"bad UTF-8", json{{"results", "a\xFF!"}}, "{\"results\":\"a\xEF\xBF\xBD!\"}"},
        {"a bare value", json("Y"), R"("Y")"},
        {"a bare null", json(nullptr), "(empty)"},
        {"an empty body", std::nullopt, "(empty)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GatewayAnswer(c.body).logText(), c.line);
    }
}

// Some screens show the code itself, not its sentence; with no code, the general sentence.
TEST_F(GatewayAnswerTest, TheCodeAlertShowsTheCodeAsItCame) {
    struct Case {
        const char* name;
        std::optional<json> body;
        std::string alert;
    };
    const Case cases[] = {
        {"a known code", json{{"status", "N"}, {"errorCode", 1002}}, "1002"},
        {"a text", json{{"status", "N"}, {"errorCode", "余额不足"}}, "余额不足"},
        {"no code", json{{"status", "N"}}, "操作无法完成"},
        {"no answer", std::nullopt, "操作无法完成"},
    };
    for (const auto& c : cases) {
        // showCode raises one alert per call. drainAlerts hands back and clears the alerts, so
        // each case sees only its own.
        GatewayAnswer(c.body).showCode();
        EXPECT_EQ(drainAlerts(), std::vector<std::string>{c.alert}) << c.name;
    }
}

TEST_F(GatewayAnswerTest, ErrorTextFollowsTheLanguage) {
    // errorText and textForCode both look codes up in the table of the current language, so the
    // language is set first. An empty code yields the general sentence.
    Language::setLanguage(Language::kEnglish);
    EXPECT_EQ(GatewayAnswer(json{{"errorCode", 2003}}).errorText(), "The balance is too low");
    EXPECT_EQ(GatewayAnswer::textForCode(""), "The operation could not be completed.");
}

// Every code the demo gateway answers reads as a sentence in both languages, not as its number.
TEST_F(GatewayAnswerTest, EveryCodeOfTheGatewayHasItsSentence) {
    struct Case {
        int code;
        std::string chinese, english;  // empty: only checked to be a sentence
    };
    // Codes with empty texts are only required to read as something other than their digits and to
    // agree with textForCode.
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
    // Each pass switches the language before the inner loop reads any text, so each code is
    // checked in both tables.
    for (const std::string language : {Language::kChinese, Language::kEnglish}) {
        Language::setLanguage(language);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.code) + " in " + language);
            std::string text = GatewayAnswer(json{{"errorCode", c.code}}).errorText();
            EXPECT_NE(text, std::to_string(c.code));
            // A numeric errorCode in a body and the same code given as text to textForCode must
            // reach the same sentence.
            EXPECT_EQ(GatewayAnswer::textForCode(std::to_string(c.code)), text);
            const std::string& expected = language == Language::kChinese ? c.chinese : c.english;
            if (!expected.empty()) {
                EXPECT_EQ(text, expected);
            }
        }
    }
}
