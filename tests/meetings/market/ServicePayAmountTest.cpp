// The vendor pay-amount field: what may be typed, the pay button's checks in their order, and
// the amount read exactly.
#include <gtest/gtest.h>

#include "meetings/market/ServicePayAmount.h"

using ServicePayAmount::Check;

TEST(ServicePayAmountTest, OnlyDigitsAndPointsMayBeTyped) {
    struct Case {
        const char* inserted;
        bool accepted;
    };
    // Only ASCII digits and points pass: a sign, comma, space, exponent or full-width digit is
    // refused, while inserting nothing is accepted.
    const Case cases[] = {{"7", true},   {".", true},   {"120.50", true}, {"", true},
                          {"a", false},  {"-5", false}, {"1,5", false},   {"1 ", false},
                          {"１", false}, {"1e3", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ServicePayAmount::acceptsInput(c.inserted), c.accepted) << c.inserted;
    }
}

TEST(ServicePayAmountTest, ThePayButtonChecksInOrder) {
    struct Case {
        const char* text;
        Check expected;
        const char* message;
    };
    // The cases fix the order: ".." is SeveralPoints rather than LeadingPoint, and a trailing
    // point or a lone zero passes.
    const Case cases[] = {
        {"12.5", Check::Accepted, ""},
        {"12.", Check::Accepted, ""},
        {"0", Check::Accepted, ""},
        {"1.2.3", Check::SeveralPoints, "请不要输入多个小数点"},
        {"..", Check::SeveralPoints, "请不要输入多个小数点"},
        {"", Check::Empty, "输入金额不能为空"},
        {".5", Check::LeadingPoint, "请输入正确的数字"},
        {".", Check::LeadingPoint, "请输入正确的数字"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServicePayAmount::check(c.text), c.expected) << c.text;
        // The message is taken from check's own result, so Accepted must map to the empty string.
        EXPECT_EQ(ServicePayAmount::message(ServicePayAmount::check(c.text)), c.message) << c.text;
    }
}

TEST(ServicePayAmountTest, AnAcceptedAmountIsReadExactlyInCents) {
    struct Case {
        const char* text;
        std::optional<int64_t> cents;
    };
    // At most two decimals are read and scaled to cents: "0.1" gives 10, "12." gives 1200, and
    // leading zeros drop. The last two cases sit on the int64 limit, 9223372036854775807 cents, so
    // one cent more must give nullopt.
    const Case cases[] = {
        {"0.1", 10},
        {"0.29", 29},  // 0.29 is no binary fraction: a double would read 28.999...
        {"19.99", 1999},
        {"12.", 1200},
        {"007", 700},
        {"1.234", std::nullopt},
        {"", std::nullopt},
        {".5", std::nullopt},
        {"92233720368547758.07", 9223372036854775807},
        {"92233720368547758.08", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ServicePayAmount::cents(c.text), c.cents) << c.text;
}
