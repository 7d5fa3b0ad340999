/*
 * Tests TimeFormatHelper's booking-time helpers against a manual clock. filterNowBookDate drops
 * start times already past when the date is today, and keeps every time on any other day. The
 * smaller helpers format, compare and parse hour-minute strings. The fixture fixes the zone to
 * UTC+8 without daylight saving through TZ, and sets the guard's clock to a local wall time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlatformStateGuard.h"
#include "TestFolders.h"
#include "core/util/TimeFormatHelper.h"
#include "foundation/Calendar.h"

using List = std::vector<std::string>;

namespace {

// The manual clock's wall time at a local date and minute, in a zone without daylight saving.
class TimeFormatHelperTest : public ::testing::Test {
protected:
    // If Calendar rejects the date, ASSERT_TRUE fails the test but returns only from this void
    // helper, so the caller goes on with the previous wall time.
    void at(int year, int month, int day, int hour, int minute) {
        auto wall = foundation::Calendar::date(year, month, day, hour, minute);
        ASSERT_TRUE(wall);
        guard.clock()->setWall(*wall);
    }

    // Declared before guard, so TZ is set before the guard is built and restored only after the
    // guard is destroyed.
    ScopedEnvironment zone{"TZ", "CST-8"};
    PlatformStateGuard guard;
};

const List kMorning{"09:00", "09:30", "10:00", "10:30", "11:00"};

}  // namespace

TEST_F(TimeFormatHelperTest, TodayDropsTheStartTimesAlreadyPast) {
    struct Case {
        int hour, minute;
        List startTimes;
        List expected;
    };
    const Case cases[] = {
        {10, 15, kMorning, {"10:30", "11:00"}},
        {10, 30, kMorning, {"10:30", "11:00"}},  // a start equal to now is still possible
        {10, 31, kMorning, {"11:00"}},
        {8, 59, kMorning, kMorning},
        {17, 1, {"16:30", "17:00"}, {}},
        {17, 0, {"16:30", "17:00"}, {"17:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        at(2026, 3, 10, c.hour, c.minute);
        // A start is kept while now is not past it, so 10:31 drops 10:30. At 17:01 both afternoon
        // times are gone, leaving an empty list.
        EXPECT_EQ(TimeFormatHelper::filterNowBookDate("2026-03-10", c.startTimes), c.expected);
    }
}

TEST_F(TimeFormatHelperTest, AnyOtherDayKeepsEveryTimeAndNoListStaysNone) {
    at(2026, 3, 10, 23, 59);
    EXPECT_EQ(TimeFormatHelper::filterNowBookDate("2026-03-11", kMorning), kMorning);
    EXPECT_EQ(TimeFormatHelper::filterNowBookDate("2026-03-09", kMorning), kMorning);
    // A missing list stays missing, and an empty one stays empty.
    EXPECT_EQ(TimeFormatHelper::filterNowBookDate("2026-03-10", std::nullopt), std::nullopt);
    EXPECT_EQ(TimeFormatHelper::filterNowBookDate("2026-03-10", List{}), List{});
}

TEST_F(TimeFormatHelperTest, TimesAreWrittenAndComparedByHourThenMinute) {
    EXPECT_EQ(TimeFormatHelper::getTimeStringWithHour(0, 0), "00:00");
    EXPECT_EQ(TimeFormatHelper::getTimeStringWithHour(5, 5), "05:05");
    EXPECT_EQ(TimeFormatHelper::getTimeStringWithHour(10, 0), "10:00");
    EXPECT_EQ(TimeFormatHelper::getTimeStringWithHour(14, 30), "14:30");

    // True only when the given hour and minute are strictly after the string's time, so 10:30
    // against 10:30 is false.
    EXPECT_FALSE(TimeFormatHelper::isTimeWithHour(10, 30, "10:30"));
    EXPECT_TRUE(TimeFormatHelper::isTimeWithHour(10, 31, "10:30"));
    EXPECT_TRUE(TimeFormatHelper::isTimeWithHour(11, 0, "10:59"));
    EXPECT_FALSE(TimeFormatHelper::isTimeWithHour(9, 59, "10:00"));

    // Single-digit fields parse as well as padded ones.
    EXPECT_EQ(TimeFormatHelper::getHourValueForTimeString("9:5"), 9);
    EXPECT_EQ(TimeFormatHelper::getMinuteValueForTimeString("9:5"), 5);
    EXPECT_EQ(TimeFormatHelper::getHourValueForTimeString("09:30"), 9);
    EXPECT_EQ(TimeFormatHelper::getMinuteValueForTimeString("09:30"), 30);
    // Not a time: no digits read as 0, nothing is read past the text.
    EXPECT_EQ(TimeFormatHelper::getHourValueForTimeString("ab"), 0);
    // With no colon, "12" yields a minute of 0.
    EXPECT_EQ(TimeFormatHelper::getMinuteValueForTimeString("12"), 0);
}
