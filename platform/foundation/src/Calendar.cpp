#include "foundation/Calendar.h"

#include <algorithm>
#include <ctime>

namespace foundation {

namespace {

using Seconds = std::chrono::seconds;

// Whole seconds since the epoch, rounded down (also before 1970).
std::time_t wholeSeconds(Calendar::WallTime time) {
    return std::chrono::floor<Seconds>(time).time_since_epoch().count();
}

// What lies past the whole second, kept by the day and month steps.
Calendar::WallTime::duration fraction(Calendar::WallTime time) {
    return time - std::chrono::floor<Seconds>(time);
}

std::tm localTm(Calendar::WallTime time) {
    std::time_t seconds = wholeSeconds(time);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm;
}

// Whole seconds a WallTime holds, one short of each end so that a fraction of a second added
// later stays inside: its nanoseconds reach from 1677 to 2262 only.
bool fitsWallTime(std::time_t seconds) {
    using Duration = Calendar::WallTime::duration;
    constexpr auto kLatest = std::chrono::duration_cast<Seconds>(Duration::max()).count() - 1;
    constexpr auto kEarliest = std::chrono::duration_cast<Seconds>(Duration::min()).count() + 1;
    return seconds >= kEarliest && seconds <= kLatest;
}

// mktime normalises out-of-range fields (day 32 is the 1st of the next month), which the day
// and month steps rely on. None for a moment the clock's time points cannot hold.
std::optional<Calendar::WallTime> fromLocal(int year, int month, int day, int hour, int minute,
                                            int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    tm.tm_wday = -1;  // mktime sets it on success; -1 is also a valid time_t, so test this
    std::time_t seconds = std::mktime(&tm);
    if (tm.tm_wday < 0 || !fitsWallTime(seconds)) return std::nullopt;
    return Calendar::WallTime(
        std::chrono::duration_cast<Calendar::WallTime::duration>(Seconds(seconds)));
}

long civilDayNumber(const DateComponents& c) {
    using namespace std::chrono;
    auto date = year_month_day{year{c.year}, month{static_cast<unsigned>(c.month)},
                               day{static_cast<unsigned>(c.day)}};
    return sys_days(date).time_since_epoch().count();
}

}  // namespace

DateComponents Calendar::components(WallTime time) {
    std::tm tm = localTm(time);
    return DateComponents{.year = tm.tm_year + 1900,
                          .month = tm.tm_mon + 1,
                          .day = tm.tm_mday,
                          .hour = tm.tm_hour,
                          .minute = tm.tm_min,
                          .second = tm.tm_sec,
                          .weekday = tm.tm_wday + 1};
}

std::optional<Calendar::WallTime> Calendar::date(int year, int month, int day, int hour, int minute,
                                                 int second) {
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return fromLocal(year, month, day, hour, minute, second);
}

std::optional<Calendar::WallTime> Calendar::addDays(WallTime time, int days) {
    auto c = components(time);
    auto moved = fromLocal(c.year, c.month, c.day + days, c.hour, c.minute, c.second);
    if (!moved) return std::nullopt;
    return *moved + fraction(time);
}

std::optional<Calendar::WallTime> Calendar::addMonths(WallTime time, int months) {
    auto c = components(time);
    long total = static_cast<long>(c.year) * 12 + (c.month - 1) + months;
    long year = total >= 0 ? total / 12 : -((-total + 11) / 12);
    int month = static_cast<int>(total - year * 12) + 1;
    int day = std::min(c.day, daysInMonth(static_cast<int>(year), month));
    auto moved = fromLocal(static_cast<int>(year), month, day, c.hour, c.minute, c.second);
    if (!moved) return std::nullopt;
    return *moved + fraction(time);
}

Calendar::WallTime Calendar::startOfDay(WallTime time) {
    auto c = components(time);
    auto start = fromLocal(c.year, c.month, c.day, 0, 0, 0);
    return start ? *start : time;
}

int Calendar::daysBetween(WallTime from, WallTime to) {
    return static_cast<int>(civilDayNumber(components(to)) - civilDayNumber(components(from)));
}

bool Calendar::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Calendar::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace foundation
