// The member centre's figures: the days left, the balance and the notice count, and whose they
// are.
#include <gtest/gtest.h>

#include "member/centre/MemberCentreValues.h"

using nlohmann::json;

namespace {
// Tests MemberCentreValues, which keeps the header figures for one member at a time. follow()
// names the member being followed, and takeDays(), takeBalance() and takeNotices() each pass a
// member id with a results pointer and apply only to that member. daysText(), balanceText() and
// noticeRowTitle() render the figures, with a fixed placeholder for anything missing or unusable.
// kMember is the id of the followed member throughout.
const std::optional<std::string> kMember = std::string("10001");
}  // namespace

TEST(MemberCentreValuesTest, TheDaysAndTheBalanceAsTheHeaderShowsThem) {
    struct Case {
        const char* what;
        json results;
        const char* days;
        const char* balance;
    };
    // Numbers and numeric texts are both taken, and the balance always gets two places: 12.5 gives
    // 12.50, "3" gives 3.00, 0.125 gives 0.13 and -5.5 gives -5.50. A day count of "0" is shown.
    // Null, missing, empty, array and "12,5" values all give the placeholder.
    const Case cases[] = {
        {"texts",
         {{"day", "106"}, {"account_val", "1280.50"}},
         "(还有106天到期)",
         "(余额1280.50元)"},
        {"numbers", {{"day", 20}, {"account_val", 12.5}}, "(还有20天到期)", "(余额12.50元)"},
        {"whole balance", {{"day", "0"}, {"account_val", "3"}}, "(还有0天到期)", "(余额3.00元)"},
        // A single-precision float would print 16777216.00.
        {"beyond a float's digits",
         {{"account_val", "16777217.01"}},
         "暂无数据",
         "(余额16777217.01元)"},
        {"more places rounded half away", {{"account_val", "0.125"}}, "暂无数据", "(余额0.13元)"},
        {"negative", {{"account_val", "-5.5"}}, "暂无数据", "(余额-5.50元)"},
        {"null values (no stay, no account)",
         {{"day", nullptr}, {"account_val", nullptr}},
         "暂无数据",
         "暂无数据"},
        {"missing values", json::object(), "暂无数据", "暂无数据"},
        {"values of the wrong kind",
         {{"day", json::array()}, {"account_val", "12,5"}},
         "暂无数据",
         "暂无数据"},
        {"empty texts", {{"day", ""}, {"account_val", ""}}, "暂无数据", "暂无数据"},
    };
    for (const auto& c : cases) {
        // A fresh object per case, so no figure leaks from the previous case.
        MemberCentreValues values;
        values.follow(kMember);
        values.takeDays(kMember, &c.results);
        values.takeBalance(kMember, &c.results);
        EXPECT_EQ(values.daysText(), c.days) << c.what;
        EXPECT_EQ(values.balanceText(), c.balance) << c.what;
    }
}

TEST(MemberCentreValuesTest, TheNoticeCountFollowsTheMessagesList) {
    struct Case {
        const char* what;
        std::optional<json> results;
        size_t count;
    };
    const Case cases[] = {
        {"three", json{{"messages", json::array({json::object(), json::object(), json::object()})}},
         3},
        {"empty list", json{{"messages", json::array()}}, 0},
        {"null list", json{{"messages", nullptr}}, 0},
        {"no object", json::array({json::object()}), 0},
        {"nothing", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        MemberCentreValues values;
        values.follow(kMember);
        // Two messages are taken first, so each case proves that its answer replaces the count;
        // null results and a non-object answer give 0 and do not keep 2.
        json before{{"messages", json::array({1, 2})}};
        values.takeNotices(kMember, &before);
        values.takeNotices(kMember, c.results ? &*c.results : nullptr);
        EXPECT_EQ(values.noticeCount(), c.count) << c.what;
        // While signed in, the count is appended even when it is 0.
        EXPECT_EQ(values.noticeRowTitle("我的消息"), "我的消息(" + std::to_string(c.count) + ")")
            << c.what;
    }
}

TEST(MemberCentreValuesTest, SigningOutOrInAsAnotherForgetsEverythingAndDropsLateAnswers) {
    MemberCentreValues values;
    values.follow(kMember);
    json results{{"day", "106"}, {"account_val", "1280.50"}, {"messages", json::array({1, 2, 3})}};
    values.takeDays(kMember, &results);
    values.takeBalance(kMember, &results);
    values.takeNotices(kMember, &results);
    // Following the same member again keeps the three figures already taken.
    values.follow(kMember);
    EXPECT_EQ(values.noticeCount(), 3u) << "the same member keeps the figures";

    // Following nobody clears every figure and drops the count from the row title.
    values.follow(std::nullopt);
    EXPECT_EQ(values.daysText(), "暂无数据");
    EXPECT_EQ(values.balanceText(), "暂无数据");
    EXPECT_EQ(values.noticeCount(), 0u);
    EXPECT_EQ(values.noticeRowTitle("我的消息"), "我的消息") << "no count while signed out";

    // The answers of the member who left arrive late: nobody's figures change.
    values.takeDays(kMember, &results);
    values.takeNotices(kMember, &results);
    EXPECT_EQ(values.daysText(), "暂无数据");
    EXPECT_EQ(values.noticeCount(), 0u);

    const std::optional<std::string> colleague = std::string("10002");
    // Once the colleague is followed, answers tagged with the previous member are ignored, and
    // only the colleague's own balance of "7" shows, as 7.00.
    values.follow(colleague);
    values.takeBalance(kMember, &results);
    values.takeNotices(kMember, &results);
    EXPECT_EQ(values.balanceText(), "暂无数据");
    EXPECT_EQ(values.noticeRowTitle("我的消息"), "我的消息(0)");
    json hers{{"account_val", "7"}};
    values.takeBalance(colleague, &hers);
    EXPECT_EQ(values.balanceText(), "(余额7.00元)");
}
