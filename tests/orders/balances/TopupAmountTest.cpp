// What a member may top up with: suggestions, typed amounts and the checks of "Next".
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "orders/balances/AccountBalances.h"
#include "orders/balances/TopupAmount.h"

namespace {

// One way through the top-up form: suggestion taps (tags), then maybe typing, then "Next".
struct InputCase {
    // Used only for the trace, so a failing case shows which way through the form it took.
    const char* name;
    // Suggestion tags passed to `choose` in order, before any typing.
    std::vector<int> taps;
    // When true, `beginTyping` is called after the taps, so the typed text counts instead of the
    // suggestion.
    bool typed;
    std::string text;
    std::optional<std::string> alert;  // none: the amount goes out
    std::string sent;                  // readyTopupMoney after "Next"
};

}  // namespace

// `next` keeps the typed text before checking it for an amount, so "" and "0" are refused but
// still stored. Text with two points is refused before it is kept, leaving the "0" that
// `beginTyping` set. "0.0" and "00" pass here.
TEST(TopupAmount, NextSendsTheChosenOrTypedTextOrSaysWhatIsMissing) {
    const InputCase cases[] = {
        {"the first suggestion is chosen at the start", {}, false, "", std::nullopt, "100"},
        {"a suggestion", {102}, false, "", std::nullopt, "500"},
        {"the last suggestion", {103}, false, "", std::nullopt, "1000"},
        {"a typed amount, as typed", {}, true, "88.8", std::nullopt, "88.8"},
        {"a typed amount to the cent", {}, true, "12345678.90", std::nullopt, "12345678.90"},
        {"nothing typed after a suggestion", {102}, true, "", TopupAmount::kNoAmount, ""},
        {"zero", {}, true, "0", TopupAmount::kNoAmount, "0"},
        {"two decimal points", {}, true, "12.5.3", TopupAmount::kMultipleDecimalPoints, "0"},
        // Forms of nothing the gateway refuses with its own error text.
        {"zero with a point", {}, true, "0.0", std::nullopt, "0.0"},
        {"two zeros", {}, true, "00", std::nullopt, "00"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        TopupAmount amount;
        // Each tap is applied before `beginTyping`, matching the order of the form: a suggestion
        // first, then the field.
        for (int tag : c.taps) amount.choose(tag);
        if (c.typed) amount.beginTyping();
        EXPECT_EQ(amount.next(c.text), c.alert);
        EXPECT_EQ(amount.readyTopupMoney(), c.sent);
    }
}

// Suggestions 100 to 103 stand for 100, 200, 500 and 1000. `choose` returns the tag it replaced,
// or nothing when the tag is already chosen or is no suggestion. `beginTyping` returns the cleared
// tag and sets tag 0 with the amount "0".
TEST(TopupAmount, ChoosingAndTypingSwitchWhichAmountCounts) {
    TopupAmount amount;
    EXPECT_EQ(amount.nowSelectedButtonTag(), 100);
    EXPECT_EQ(amount.choose(100), std::nullopt) << "chosen already: nothing changes";
    EXPECT_EQ(amount.choose(99), std::nullopt) << "no such suggestion";
    EXPECT_EQ(amount.choose(104), std::nullopt);
    EXPECT_EQ(amount.readyTopupMoney(), "100");
    EXPECT_EQ(amount.choose(102), 100);
    EXPECT_EQ(amount.beginTyping(), 102);
    EXPECT_EQ(amount.nowSelectedButtonTag(), 0);
    EXPECT_EQ(amount.readyTopupMoney(), "0");
    EXPECT_EQ(amount.beginTyping(), std::nullopt) << "typing again deselects nothing";
    // Choosing while typing returns 0, the "typing" tag. From then on `next` ignores the text and
    // keeps the suggestion's "200".
    EXPECT_EQ(amount.choose(101), 0);
    EXPECT_EQ(amount.next("999"), std::nullopt);
    EXPECT_EQ(amount.readyTopupMoney(), "200") << "the text no longer counts";
}

// Only ASCII digits and "." are accepted. Empty text passes, while full-width digits, exponents,
// commas, signs and spaces are refused.
TEST(TopupAmount, OnlyDigitsAndPointsMayBeTyped) {
    const std::pair<const char*, bool> cases[] = {
        {"7", true},  {".", true},  {"12.50", true}, {"", true},     {"1a", false},
        {"-", false}, {" ", false}, {"１", false},   {"1e5", false}, {",", false},
    };
    for (auto [text, accepted] : cases) {
        EXPECT_EQ(TopupAmount::acceptsInsertion(text), accepted) << text;
    }
}

// Numbers and numeric text alike are shown with the sign and two decimals. "0.005" rounds up to
// "￥0.01", and "99999999999.99" keeps every digit. Null, non-numeric text, a list or no key give
// an empty string.
TEST(AccountBalances, ThePersonalBalanceShowsToTheCentAsSent) {
    const std::pair<nlohmann::json, const char*> cases[] = {
        {"1280.50", "￥1280.50"},
        {1234.5, "￥1234.50"},
        {12345678.9, "￥12345678.90"},
        {"12345678.9", "￥12345678.90"},
        {"99999999999.99", "￥99999999999.99"},
        {0, "￥0.00"},
        {"0.005", "￥0.01"},
        {nullptr, ""},
        {"abc", ""},
        {nlohmann::json::array(), ""},
    };
    for (const auto& [value, shown] : cases) {
        EXPECT_EQ(AccountBalances::personalBalanceText({{"account_val", value}}), shown) << value;
    }
    EXPECT_EQ(AccountBalances::personalBalanceText(nlohmann::json::object()), "");
}

// `send` hands out a token per segment, and `isLatest` holds only for that segment's most recent
// token. `store` keeps `account_val` as received: text stays text and 52000 stays a number.
TEST(AccountBalances, EachSegmentKeepsItsOwnBalanceAndItsLatestRequest) {
    AccountBalances balances;
    EXPECT_EQ(balances.topUpBalance(AccountSegment::Personal), std::nullopt) << "nothing yet";
    auto first = balances.send(AccountSegment::Personal);
    auto company = balances.send(AccountSegment::Company);
    auto second = balances.send(AccountSegment::Personal);
    EXPECT_FALSE(balances.isLatest(AccountSegment::Personal, first));
    EXPECT_TRUE(balances.isLatest(AccountSegment::Personal, second));
    EXPECT_TRUE(balances.isLatest(AccountSegment::Company, company));

    balances.store(AccountSegment::Personal, {{"account_val", "1280.50"}});
    balances.store(AccountSegment::Company, {{"account_val", 52000}, {"deposit_val", "12000.00"}});
    EXPECT_EQ(balances.topUpBalance(AccountSegment::Personal), "1280.50")
        << "the company's answer came last, but the personal account is the personal one";
    EXPECT_EQ(balances.topUpBalance(AccountSegment::Company), 52000);
    // A null `account_val` clears the segment's top-up balance back to nothing.
    balances.store(AccountSegment::Personal, {{"account_val", nullptr}});
    EXPECT_EQ(balances.topUpBalance(AccountSegment::Personal), std::nullopt);
}
