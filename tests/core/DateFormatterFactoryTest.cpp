/*
 * Checks the formatters from DateFormatterFactory and the Calendar helpers against dates that
 * local() builds without them. Each test first constructs a ShanghaiZone, which must outlive every
 * format and parse call because its destructor puts TZ back. The named makers are checked on a
 * leap day and on the first minute of a year. The yyyy-MM-dd formatter is checked on round trips
 * and on texts it must reject. Calendar is checked on arithmetic that crosses month ends and on
 * day counts.
 */
#include <gtest/gtest.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/util/DateFormatterFactory.h"
#include "foundation/Calendar.h"

namespace {

// Runs the test in a fixed zone (UTC+8, no daylight saving) and puts the old one back.
class ShanghaiZone {
public:
    // In POSIX TZ strings the number is the offset west of UTC, so "CST-8" means eight hours ahead
    // of UTC. tzset must follow setenv so the C library rereads the variable.
    ShanghaiZone() {
        // Remembers whether TZ was set at all, so the destructor can remove the variable rather
        // than write a value back.
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", "CST-8", 1);
        ::tzset();
    }
    ~ShanghaiZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    // Copying is deleted so that two guards never both restore the same saved zone.
    ShanghaiZone(const ShanghaiZone&) = delete;
    ShanghaiZone& operator=(const ShanghaiZone&) = delete;

private:
    std::optional<std::string> old_;
};

using foundation::Calendar;
using WallTime = Calendar::WallTime;

// A local date in the zone above, built without the code under test.
WallTime local(int y, unsigned m, unsigned d, int h = 0, int min = 0) {
    using namespace std::chrono;
    // Subtracting eight hours turns UTC+8 wall time into the UTC instant. For example, local(2025,
    // 1, 1, 0, 0) is 2024-12-31 16:00 UTC, so a formatter that ignored the zone would print Dec
    // 31.
    return sys_days{year{y} / month{m} / day{d}} + hours{h - 8} + minutes{min};
}

}  // namespace

TEST(DateFormatterFactoryTest, NamedMakersWriteTheirPatterns) {
    ShanghaiZone zone;
    struct Case {
        const char* name;
        foundation::DateFormatter (*make)();
        const char* leapDay;  // 2024-02-29
        const char* newYear;  // 2025-01-01, just after the month and year end
    };
    // Both instants sit at an edge of their day, 23:59 and 00:00, so a formatter that used any
    // other zone would land on a neighbouring day.
    const Case cases[] = {
        {"EN_MMMd", DateFormatterFactory::dateFormatterEN_MMMd, "Feb 29", "Jan 1"},
        {"EN_dMMM", DateFormatterFactory::dateFormatterEN_dMMM, "29 Feb", "1 Jan"},
        {"EN_MMMdyyyy", DateFormatterFactory::dateFormatterEN_MMMdyyyy, "Feb 29, 2024",
         "Jan 1, 2025"},
        {"EN_dMMMyyyy", DateFormatterFactory::dateFormatterEN_dMMMyyyy, "29 Feb, 2024",
         "1 Jan, 2025"},
        {"ZH_Md", DateFormatterFactory::dateFormatterZH_Md, "2月29日", "1月1日"},
        {"ZH_MMdd", DateFormatterFactory::dateFormatterZH_MMdd, "02月29日", "01月01日"},
        {"ZH_yyyyMMdd", DateFormatterFactory::dateFormatterZH_yyyyMMdd, "2024年02月29日",
         "2025年01月01日"},
    };
    for (const auto& c : cases) {
        auto formatter = c.make();
        // No pattern error means the maker's pattern was accepted before anything is formatted.
        EXPECT_EQ(formatter.patternError(), std::nullopt) << c.name;
        EXPECT_EQ(formatter.format(local(2024, 2, 29, 23, 59)), c.leapDay) << c.name;
        EXPECT_EQ(formatter.format(local(2025, 1, 1, 0, 0)), c.newYear) << c.name;
    }
}

TEST(DateFormatterFactoryTest, BookingDatesReadAndWriteTheSameText) {
    ShanghaiZone zone;
    auto formatter = DateFormatterFactory::dateFormatterFromFormat("yyyy-MM-dd");
    // Each text must parse, print back unchanged and fall at the start of its day, because the
    // pattern carries no time fields.
    for (const char* text : {"2024-02-29", "2023-12-31", "2024-01-31", "2024-04-30"}) {
        auto date = formatter.parse(text);
        ASSERT_TRUE(date) << text;
        EXPECT_EQ(formatter.format(*date), text);
        EXPECT_EQ(*date, Calendar::startOfDay(*date)) << text;
    }
    // These must all be refused: 29 February in a non-leap year, a 31st in a 30-day month, month
    // 13, an unpadded month and another layout.
    for (const char* text : {"2023-02-29", "2024-04-31", "2024-13-01", "2024-2-29", "29.02.2024"}) {
        EXPECT_EQ(formatter.parse(text), std::nullopt) << text;
    }
    // Each call makes a formatter of its own.
    auto other = DateFormatterFactory::dateFormatterFromFormat("HH:mm");
    // Making a second formatter with another pattern leaves the first one's pattern as it was.
    EXPECT_EQ(formatter.pattern(), "yyyy-MM-dd");
    EXPECT_EQ(other.format(local(2024, 3, 1, 9, 30)), "09:30");
}

TEST(DateFormatterFactoryTest, CalendarArithmeticAtMonthEnds) {
    ShanghaiZone zone;
    auto day = DateFormatterFactory::dateFormatterFromFormat("yyyy-MM-dd");
    struct Case {
        const char* from;
        int months;
        int days;
        const char* expected;
    };
    // addMonths clamps to the last day of the target month, so 2024-01-31 plus one month is
    // 2024-02-29, and 2023-02-28 in a non-leap year. The last case adds the month first and then
    // the day: 01-31 becomes 02-29, then 03-01.
    const Case cases[] = {
        {"2024-01-31", 1, 0, "2024-02-29"},  {"2023-01-31", 1, 0, "2023-02-28"},
        {"2024-03-31", -1, 0, "2024-02-29"}, {"2024-10-31", 1, 0, "2024-11-30"},
        {"2024-12-31", 1, 0, "2025-01-31"},  {"2024-08-31", 6, 0, "2025-02-28"},
        {"2024-02-29", 12, 0, "2025-02-28"}, {"2024-01-31", 0, 1, "2024-02-01"},
        {"2024-02-28", 0, 1, "2024-02-29"},  {"2023-02-28", 0, 1, "2023-03-01"},
        {"2024-12-31", 0, 1, "2025-01-01"},  {"2024-03-01", 0, -1, "2024-02-29"},
        {"2024-01-31", 1, 1, "2024-03-01"},
    };
    for (const auto& c : cases) {
        auto from = day.parse(c.from);
        ASSERT_TRUE(from) << c.from;
        auto month = Calendar::addMonths(*from, c.months);
        ASSERT_TRUE(month) << c.from;
        auto moved = Calendar::addDays(*month, c.days);
        ASSERT_TRUE(moved) << c.from;
        EXPECT_EQ(day.format(*moved), c.expected)
            << c.from << " + " << c.months << " months + " << c.days << " days";
    }
    // daysBetween counts calendar days crossed in local time, not elapsed 24-hour spans: two
    // minutes across midnight count as 1.
    EXPECT_EQ(Calendar::daysBetween(local(2024, 1, 31, 23, 59), local(2024, 2, 1, 0, 1)), 1);
    EXPECT_EQ(Calendar::daysBetween(local(2024, 2, 1), local(2024, 3, 1)), 29);
    EXPECT_EQ(Calendar::daysBetween(local(2023, 2, 1), local(2023, 3, 1)), 28);
    EXPECT_EQ(Calendar::daysInMonth(2024, 2), 29);
    // 2100 is divisible by 100 but not by 400, so it is not a leap year and February has 28 days.
    EXPECT_EQ(Calendar::daysInMonth(2100, 2), 28);
}
