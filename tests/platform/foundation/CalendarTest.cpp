/*
 * Checks Calendar's local wall-clock arithmetic: splitting instants into fields, building dates,
 * adding days and months, finding local midnight and counting calendar days. The fixture sets TZ
 * to kShanghai for each test, and tests that need another zone set a narrower ScopedEnvironment of
 * their own. Expected instants come from the shanghaiTime and utcTime helpers, so each case states
 * its wall clock directly.
 */
#include <gtest/gtest.h>

#include "DateTestSupport.h"
#include "foundation/Calendar.h"

using foundation::Calendar;
using foundation::DateComponents;
using namespace std::chrono_literals;

namespace {

// Holds TZ at kShanghai for the whole of each test.
class CalendarTest : public ::testing::Test {
protected:
    ScopedEnvironment zone{"TZ", kShanghai};
};

}  // namespace

TEST_F(CalendarTest, ComponentsAreThoseOfTheLocalWallClock) {
    // Thursday is 5 here and Wednesday is 4 below, so weekdays count from Sunday as 1.
    auto instant = utcTime(2024, 2, 28, 17, 30, 15);  // 01:30:15 on the 29th in Shanghai
    EXPECT_EQ(Calendar::components(instant), (DateComponents{.year = 2024,
                                                             .month = 2,
                                                             .day = 29,
                                                             .hour = 1,
                                                             .minute = 30,
                                                             .second = 15,
                                                             .weekday = 5}));
    ScopedEnvironment utc("TZ", "UTC0");
    EXPECT_EQ(Calendar::components(instant).day, 28);
    EXPECT_EQ(Calendar::components(instant).weekday, 4);  // Wednesday
    // Half a second before the epoch is a negative time point; the second must round down to 59,
    // because rounding toward zero would give 00 on 1970-01-01.
    EXPECT_EQ(Calendar::components(utcTime(1969, 12, 31, 23, 59, 59) + 500ms).second, 59);
}

TEST_F(CalendarTest, DateRefusesDaysThatDoNotExist) {
    EXPECT_EQ(Calendar::date(2024, 2, 29, 13, 45), shanghaiTime(2024, 2, 29, 13, 45));
    EXPECT_EQ(Calendar::date(2000, 2, 29), shanghaiTime(2000, 2, 29));
    EXPECT_EQ(Calendar::date(1969, 12, 31, 23, 59, 59), shanghaiTime(1969, 12, 31, 23, 59, 59));
    // Each row is year, month, day, hour, minute and second, with exactly one field out of range:
    // Feb 29 in 2023 and 1900, April 31, month 13 or 0, day 0, hour 24, minute 60, second 60, and
    // hour -1.
    const int invalid[][6] = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
        {2024, 1, 1, -1, 0, 0},
    };
    for (const auto& d : invalid) {
        // Prints the row, so a failure names the date that was wrongly accepted.
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>(d, d + 6)));
        EXPECT_EQ(Calendar::date(d[0], d[1], d[2], d[3], d[4], d[5]), std::nullopt);
    }
}

TEST_F(CalendarTest, LeapYearsAndMonthLengths) {
    // Century years are leap only when divisible by 400, so 1900 and 2100 are not leap and 2000
    // and 2400 are.
    const std::pair<int, bool> years[] = {{1900, false}, {2000, true},  {2023, false},
                                          {2024, true},  {2100, false}, {2400, true}};
    for (auto [year, leap] : years) {
        EXPECT_EQ(Calendar::isLeapYear(year), leap) << year;
        EXPECT_EQ(Calendar::daysInMonth(year, 2), leap ? 29 : 28) << year;
    }
    EXPECT_EQ(Calendar::daysInMonth(2023, 4), 30);
    EXPECT_EQ(Calendar::daysInMonth(2023, 12), 31);
    // A month outside 1 to 12 gives 0 days rather than failing.
    EXPECT_EQ(Calendar::daysInMonth(2023, 13), 0);
}

TEST_F(CalendarTest, AddMonthsClipsToTheEndOfTheMonth) {
    struct Case {
        std::chrono::system_clock::time_point from;
        int months;
        std::chrono::system_clock::time_point expected;
    };
    // A day past the end of the target month is clipped to that month's last day, and the time of
    // day is kept. For example, Nov 30 plus 3 months is Feb 28, 2025, and Feb 29, 2024 plus 48
    // months is Feb 29, 2028.
    const Case cases[] = {
        {shanghaiTime(2024, 1, 31, 10, 30), 1, shanghaiTime(2024, 2, 29, 10, 30)},
        {shanghaiTime(2023, 1, 31, 10, 30), 1, shanghaiTime(2023, 2, 28, 10, 30)},
        {shanghaiTime(2024, 3, 31), -1, shanghaiTime(2024, 2, 29)},
        {shanghaiTime(2023, 12, 31), 2, shanghaiTime(2024, 2, 29)},
        {shanghaiTime(2024, 8, 31), 1, shanghaiTime(2024, 9, 30)},
        {shanghaiTime(2024, 2, 29), 12, shanghaiTime(2025, 2, 28)},
        {shanghaiTime(2024, 2, 29), 48, shanghaiTime(2028, 2, 29)},
        {shanghaiTime(2024, 1, 15), -13, shanghaiTime(2022, 12, 15)},
        {shanghaiTime(2024, 1, 15), 0, shanghaiTime(2024, 1, 15)},
        {shanghaiTime(2024, 11, 30), 3, shanghaiTime(2025, 2, 28)},
        {shanghaiTime(2024, 5, 31, 23, 59, 59), 1, shanghaiTime(2024, 6, 30, 23, 59, 59)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.months);
        EXPECT_EQ(Calendar::addMonths(c.from, c.months), c.expected);
    }
    // Clipping does not stick: two single steps from the 31st differ from one double step.
    auto jan31 = shanghaiTime(2024, 1, 31);
    // Jan 31 plus one month is Feb 29, and Feb 29 plus one month is Mar 29, whereas adding two
    // months at once reaches Mar 31.
    EXPECT_EQ(Calendar::addMonths(*Calendar::addMonths(jan31, 1), 1), shanghaiTime(2024, 3, 29));
    EXPECT_EQ(Calendar::addMonths(jan31, 2), shanghaiTime(2024, 3, 31));
}

TEST_F(CalendarTest, AddDaysCrossesMonthAndYearEnds) {
    // The time of day carries across month ends, year ends and leap days; 2024 has 366 days, so
    // 366 days from Jan 1 lands on the next Jan 1.
    const std::tuple<std::chrono::system_clock::time_point, int,
                     std::chrono::system_clock::time_point>
        cases[] = {
            {shanghaiTime(2023, 2, 28, 8), 1, shanghaiTime(2023, 3, 1, 8)},
            {shanghaiTime(2024, 2, 28, 8), 1, shanghaiTime(2024, 2, 29, 8)},
            {shanghaiTime(2024, 3, 1), -1, shanghaiTime(2024, 2, 29)},
            {shanghaiTime(2024, 12, 31, 23, 30), 1, shanghaiTime(2025, 1, 1, 23, 30)},
            {shanghaiTime(2024, 1, 1), 366, shanghaiTime(2025, 1, 1)},
            {shanghaiTime(2024, 1, 1), -1, shanghaiTime(2023, 12, 31)},
        };
    for (const auto& [from, days, expected] : cases) {
        SCOPED_TRACE(days);
        EXPECT_EQ(Calendar::addDays(from, days), expected);
    }
    auto withFraction = shanghaiTime(2024, 2, 28, 8) + 250ms;
    // The sub-second part survives the step.
    EXPECT_EQ(Calendar::addDays(withFraction, 1), shanghaiTime(2024, 2, 29, 8) + 250ms);
}

// Per the comment below, 2262-03-01 plus 30 days still fits, but 60 days passes the clock's end.
// 1678-02-01 minus 12 months falls before its start, while minus 1 month does not, and a step that
// leaves the range gives no value.
TEST_F(CalendarTest, StepsBeyondTheClockAreNone) {
    // The clock's time points hold 1677-09 to 2262-04 only.
    const auto lastDays = shanghaiTime(2262, 3, 1);
    const auto firstDays = shanghaiTime(1678, 2, 1);
    EXPECT_EQ(Calendar::addDays(lastDays, 30), shanghaiTime(2262, 3, 31));
    EXPECT_FALSE(Calendar::addDays(lastDays, 60));
    EXPECT_FALSE(Calendar::addDays(lastDays, 3660));
    EXPECT_FALSE(Calendar::addMonths(lastDays, 2));
    EXPECT_FALSE(Calendar::addMonths(lastDays, 1200));
    EXPECT_FALSE(Calendar::addDays(firstDays, -3660));
    EXPECT_FALSE(Calendar::addMonths(firstDays, -12));
    EXPECT_EQ(Calendar::addMonths(firstDays, -1), shanghaiTime(1678, 1, 1));
}

// Adding a day keeps local noon, so across the spring change only 23 hours pass and across the
// autumn change 25, yet daysBetween still counts one. A month step from 12:00 EDT lands on 12:00
// EST, one UTC hour later. On the spring-change day, local midnight (05:00 UTC) still falls under
// EST.
TEST_F(CalendarTest, StepsKeepTheWallClockAcrossDaylightSaving) {
    ScopedEnvironment zone("TZ", kNewYork);
    // 2024-03-10 is 23 hours long in New York; 2024-11-03 is 25.
    auto beforeSpring = utcTime(2024, 3, 9, 17);  // 12:00 EST
    auto afterSpring = Calendar::addDays(beforeSpring, 1);
    ASSERT_TRUE(afterSpring);
    EXPECT_EQ(*afterSpring - beforeSpring, 23h);
    EXPECT_EQ(Calendar::components(*afterSpring).hour, 12);
    EXPECT_EQ(Calendar::daysBetween(beforeSpring, *afterSpring), 1);

    auto beforeAutumn = utcTime(2024, 11, 2, 16);  // 12:00 EDT
    EXPECT_EQ(*Calendar::addDays(beforeAutumn, 1) - beforeAutumn, 25h);
    EXPECT_EQ(Calendar::addMonths(utcTime(2024, 10, 15, 16), 1), utcTime(2024, 11, 15, 17));
    EXPECT_EQ(Calendar::startOfDay(utcTime(2024, 3, 10, 20)), utcTime(2024, 3, 10, 5));
}

TEST_F(CalendarTest, StartOfDayIsLocalMidnight) {
    // Half a second before midnight still belongs to the same day.
    EXPECT_EQ(Calendar::startOfDay(shanghaiTime(2024, 2, 29, 23, 59, 59) + 500ms),
              shanghaiTime(2024, 2, 29));
    EXPECT_EQ(Calendar::startOfDay(shanghaiTime(2024, 3, 1)), shanghaiTime(2024, 3, 1));
    // 23:00 UTC is already the next day in Shanghai.
    EXPECT_EQ(Calendar::startOfDay(utcTime(2024, 12, 31, 23)), shanghaiTime(2025, 1, 1));
}

// The count uses local dates, not 24-hour spans, and its sign follows the order of the arguments:
// 23:59 to 00:01 the next day is two minutes yet one day, and isSameDay holds exactly when the
// count is 0.
TEST_F(CalendarTest, DaysBetweenCountsCalendarDays) {
    const std::tuple<std::chrono::system_clock::time_point, std::chrono::system_clock::time_point,
                     int>
        cases[] = {
            {shanghaiTime(2024, 2, 28, 23, 59), shanghaiTime(2024, 2, 29, 0, 1), 1},
            {shanghaiTime(2024, 2, 29, 0, 0), shanghaiTime(2024, 2, 29, 23, 59), 0},
            {shanghaiTime(2024, 3, 1), shanghaiTime(2024, 2, 28), -2},
            {shanghaiTime(2024, 1, 1), shanghaiTime(2025, 1, 1), 366},
            {shanghaiTime(2023, 1, 1), shanghaiTime(2024, 1, 1), 365},
            {shanghaiTime(2023, 12, 31, 23), shanghaiTime(2024, 1, 1, 1), 1},
        };
    for (const auto& [from, to, days] : cases) {
        EXPECT_EQ(Calendar::daysBetween(from, to), days);
        EXPECT_EQ(Calendar::isSameDay(from, to), days == 0);
    }
}
