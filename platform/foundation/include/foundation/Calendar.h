#pragma once

#include <chrono>
#include <optional>

namespace foundation {

// A moment as seen on the local wall clock.
struct DateComponents {
    int year = 1970;
    int month = 1;  // 1 = January
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 5;  // 1 = Sunday ... 7 = Saturday

    bool operator==(const DateComponents&) const = default;
};

// Gregorian calendar arithmetic in the process's local time zone (TZ, read at each call).
// Adding days or months keeps the wall-clock time of day, so a step across a daylight-saving
// change still lands at the same hour.
class Calendar {
public:
    using WallTime = std::chrono::system_clock::time_point;

    static DateComponents components(WallTime time);

    // The moment of a local date and time; none when no such date exists (February 30, month 13,
    // hour 24, ...) or the clock cannot hold it (WallTime counts nanoseconds: 1677 to 2262, so
    // "9999-12-31" is none). A time skipped by a daylight-saving change moves forward as the C
    // library moves it.
    static std::optional<WallTime> date(int year, int month, int day, int hour = 0, int minute = 0,
                                        int second = 0);

    // The steps answer none where the result would be beyond the clock.
    static std::optional<WallTime> addDays(WallTime time, int days);
    // The same day of a month `months` later (or earlier), clipped to that month's last day:
    // January 31 plus one month is February 28 or 29.
    static std::optional<WallTime> addMonths(WallTime time, int months);
    static WallTime startOfDay(WallTime time);

    // Calendar days from the local date of `from` to that of `to` (negative when `to` is
    // earlier), whatever the times of day: 23:59 to 00:01 the next day is 1.
    static int daysBetween(WallTime from, WallTime to);
    static bool isSameDay(WallTime a, WallTime b) { return daysBetween(a, b) == 0; }

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);  // 0 for a month outside 1-12
};

}  // namespace foundation
