/*
 * Checks DateFormatter's pattern letters, quoted literal text, local time zone and strict
 * whole-text parsing. It also checks that a pattern it cannot handle is reported through
 * patternError and the log, and that such a formatter then formats to an empty string and parses
 * nothing. TZ is set to kShanghai for each test by the fixture, as in the calendar tests.
 */
#include <gtest/gtest.h>

#include "DateTestSupport.h"
#include "foundation/DateFormatter.h"
#include "foundation/Log.h"

using foundation::DateFormatter;

namespace {

class DateFormatterTest : public ::testing::Test {
protected:
    ScopedEnvironment zone{"TZ", kShanghai};
};

}  // namespace

// Doubled letters pad to two digits and single letters do not. MMM and MMMM give short and full
// English month names, E and EEE a short weekday and EEEE a full one. Quoted text is copied as is,
// and a doubled quote writes one apostrophe.
TEST_F(DateFormatterTest, FormatsEachPatternField) {
    auto leapDay = shanghaiTime(2024, 2, 29, 9, 5, 7);  // a Thursday
    const std::pair<std::string, std::string> cases[] = {
        {"yyyy-MM-dd", "2024-02-29"},
        {"yyyy-MM-dd HH:mm:ss", "2024-02-29 09:05:07"},
        {"M月d日", "2月29日"},
        {"MM月dd日", "02月29日"},
        {"yyyy年MM月dd日", "2024年02月29日"},
        {"MMM d", "Feb 29"},
        {"d MMM", "29 Feb"},
        {"MMM d, yyyy", "Feb 29, 2024"},
        {"d MMM, yyyy", "29 Feb, 2024"},
        {"MMMM", "February"},
        {"yy/M/d H:m:s", "24/2/29 9:5:7"},
        {"y", "2024"},
        {"HH:mm", "09:05"},
        {"h:mm a", "9:05 AM"},
        {"E EEE EEEE", "Thu Thu Thursday"},
        {"'Today is' EEEE", "Today is Thursday"},
        {"HH 'o''clock'", "09 o'clock"},
        {"''yy''", "'24'"},
        {"yyyy-MM-dd'T'HH:mm", "2024-02-29T09:05"},
    };
    for (const auto& [pattern, expected] : cases) {
        SCOPED_TRACE(pattern);
        DateFormatter formatter(pattern);
        EXPECT_EQ(formatter.patternError(), std::nullopt);
        EXPECT_EQ(formatter.format(leapDay), expected);
    }
    // h is a 12-hour clock, so hour 0 is 12 AM, hour 12 is 12 PM and hour 23 is 11 PM.
    EXPECT_EQ(DateFormatter("h a").format(shanghaiTime(2024, 1, 1, 0)), "12 AM");
    EXPECT_EQ(DateFormatter("h a").format(shanghaiTime(2024, 1, 1, 12)), "12 PM");
    EXPECT_EQ(DateFormatter("hh a").format(shanghaiTime(2024, 1, 1, 23)), "11 PM");
}

TEST_F(DateFormatterTest, FormatsInTheLocalTimeZone) {
    // 20:30 UTC on Dec 31 is 04:30 the next day in Shanghai. The same formatter gives the UTC wall
    // clock once TZ changes, so the zone is read when formatting, not when the formatter is made.
    auto instant = utcTime(2023, 12, 31, 20, 30);
    DateFormatter formatter("yyyy-MM-dd HH:mm");
    EXPECT_EQ(formatter.format(instant), "2024-01-01 04:30");
    ScopedEnvironment utc("TZ", "UTC0");
    EXPECT_EQ(formatter.format(instant), "2023-12-31 20:30");
}

TEST_F(DateFormatterTest, ParsesOnlyTextThatMatchesWholly) {
    struct Case {
        std::string pattern;
        std::string text;
        std::optional<std::chrono::system_clock::time_point> expected;
    };
    // Fields the pattern lacks default to 1970-01-01 00:00 local time. Month names match in any
    // case, but quoted text must match exactly. A weekday must agree with the date, a repeated
    // field must agree with itself, and dates beyond the clock's range give nothing.
    const Case cases[] = {
        {"yyyy-MM-dd", "2024-02-29", shanghaiTime(2024, 2, 29)},
        {"yyyy-MM-dd", "2023-02-29", std::nullopt},  // no such day
        {"yyyy-MM-dd", "2024-04-31", std::nullopt},
        {"yyyy-MM-dd", "2024-13-01", std::nullopt},
        {"yyyy-MM-dd", "2024-00-10", std::nullopt},
        {"yyyy-MM-dd", "2024-02-00", std::nullopt},
        {"yyyy-MM-dd", "2024-2-29", std::nullopt},  // MM takes two digits
        {"yyyy-MM-dd", "24-02-29", std::nullopt},
        {"yyyy-MM-dd", "2024-02-29 ", std::nullopt},
        {"yyyy-MM-dd", " 2024-02-29", std::nullopt},
        {"yyyy-MM-dd", "2024-02-29x", std::nullopt},
        {"yyyy-MM-dd", "2024/02/29", std::nullopt},
        {"yyyy-MM-dd", "", std::nullopt},
        {"yyyy-MM-dd HH:mm", "2024-12-31 23:59", shanghaiTime(2024, 12, 31, 23, 59)},
        {"yyyy-MM-dd HH:mm", "2024-12-31 24:00", std::nullopt},
        {"yyyy-MM-dd HH:mm", "2024-12-31 23:60", std::nullopt},
        {"HH:mm", "09:30", shanghaiTime(1970, 1, 1, 9, 30)},
        {"HH:mm", "9:30", std::nullopt},
        {"H:mm", "9:30", shanghaiTime(1970, 1, 1, 9, 30)},
        {"M/d/yyyy", "2/5/2024", shanghaiTime(2024, 2, 5)},
        {"M/d/yyyy", "12/25/2024", shanghaiTime(2024, 12, 25)},
        {"M/d/yyyy", "123/5/2024", std::nullopt},
        {"yy-MM-dd", "24-03-01", shanghaiTime(2024, 3, 1)},
        {"yyyy年MM月dd日", "2024年02月29日", shanghaiTime(2024, 2, 29)},
        {"yyyy年MM月dd日", "2024年02月29", std::nullopt},
        {"MMM d, yyyy", "Feb 29, 2024", shanghaiTime(2024, 2, 29)},
        {"MMM d, yyyy", "feb 29, 2024", shanghaiTime(2024, 2, 29)},
        {"MMM d, yyyy", "Fev 29, 2024", std::nullopt},
        {"MMMM d", "September 3", shanghaiTime(1970, 9, 3)},
        {"MMMM d", "Sep 3", std::nullopt},
        {"EEE yyyy-MM-dd", "Thu 2024-02-29", shanghaiTime(2024, 2, 29)},
        {"EEE yyyy-MM-dd", "Fri 2024-02-29", std::nullopt},  // not that date's weekday
        {"EEEE", "Thursday", shanghaiTime(1970, 1, 1)},      // 1970-01-01 was a Thursday
        {"h:mm a", "12:15 AM", shanghaiTime(1970, 1, 1, 0, 15)},
        {"h:mm a", "12:15 PM", shanghaiTime(1970, 1, 1, 12, 15)},
        {"h:mm a", "1:15 pm", shanghaiTime(1970, 1, 1, 13, 15)},
        {"h:mm a", "13:15 PM", std::nullopt},
        {"h:mm a", "0:15 AM", std::nullopt},
        {"'at' HH", "at 07", shanghaiTime(1970, 1, 1, 7)},
        {"'at' HH", "AT 07", std::nullopt},
        {"yyyy yyyy", "2024 2024", shanghaiTime(2024, 1, 1)},
        {"yyyy yyyy", "2024 2025", std::nullopt},
        // Days the clock's nanoseconds reach (1677 to 2262), and days past them ("never").
        {"yyyy-MM-dd", "2262-04-10", shanghaiTime(2262, 4, 10)},
        {"yyyy-MM-dd", "1678-01-01", shanghaiTime(1678, 1, 1)},
        {"yyyy-MM-dd", "9999-12-31", std::nullopt},
        {"yyyy-MM-dd", "2263-01-01", std::nullopt},
        {"y-M-d", "1-1-1", std::nullopt},
        // A one-letter field followed directly by another number takes one digit, so what is
        // read writes back the same.
        {"mM-", "011-", shanghaiTime(1970, 11, 1, 0, 0)},
        {"Md", "123", shanghaiTime(1970, 1, 23)},
        {"Md", "1231", std::nullopt},
        {"HHm", "095", shanghaiTime(1970, 1, 1, 9, 5)},
        {"m1-", "51-", shanghaiTime(1970, 1, 1, 0, 5)},
        {"m1-", "011-", std::nullopt},
    };
    // The trace shows the pattern and the text, so a failure names the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern + " <- \"" + c.text + "\"");
        EXPECT_EQ(DateFormatter(c.pattern).parse(c.text), c.expected);
    }
}

TEST_F(DateFormatterTest, WhatItWritesItReadsBack) {
    // Each instant written with the full pattern parses back to the same instant, including one
    // before 1970.
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    for (auto instant : {shanghaiTime(2024, 2, 29, 23, 59, 59), shanghaiTime(2000, 1, 1),
                         shanghaiTime(1969, 12, 31, 12), shanghaiTime(2100, 2, 28, 1, 2, 3)}) {
        EXPECT_EQ(formatter.parse(formatter.format(instant)), instant);
    }
    // "m1-" with "01-" reads m as 0 and then the literal "1-", and writing minute 0 gives back
    // "01-".
    for (auto [pattern, text] :
         {std::pair{"mM-", "011-"}, {"Md", "123"}, {"dM", "312"}, {"m1-", "01-"}}) {
        DateFormatter abutting(pattern);
        auto read = abutting.parse(text);
        ASSERT_TRUE(read) << pattern;
        EXPECT_EQ(abutting.format(*read), text) << pattern;
    }
    // Fractions of a second are dropped, never rounded up into the next second.
    auto almost = shanghaiTime(2024, 12, 31, 23, 59, 59) + std::chrono::milliseconds(999);
    EXPECT_EQ(formatter.format(almost), "2024-12-31 23:59:59");
}

TEST_F(DateFormatterTest, UnsupportedPatternsAreReportedAndProduceNothing) {
    // Q is not a handled letter, and three y, five M or three H are unsupported counts; an opening
    // quote with no closing quote is a pattern error of its own.
    const std::pair<std::string, std::string> cases[] = {
        {"yyyy-MM-dd Q", "\"Q\" is not a supported field"},
        {"yyy", "\"yyy\" is not a supported field"},
        {"MMMMM", "\"MMMMM\" is not a supported field"},
        {"HHH", "\"HHH\" is not a supported field"},
        {"'unclosed", "a quote is not closed"},
    };
    for (const auto& [pattern, error] : cases) {
        SCOPED_TRACE(pattern);
        // Collects log output for this case only, so the check below sees only the message this
        // pattern produced.
        auto capture = foundation::Log::capture();
        DateFormatter formatter(pattern);
        EXPECT_EQ(formatter.patternError(), error);
        EXPECT_EQ(formatter.format(shanghaiTime(2024, 1, 1)), "");
        EXPECT_EQ(formatter.parse("2024"), std::nullopt);
        EXPECT_TRUE(capture.contains(pattern));
    }
}
