/*
 * Calendar arithmetic on plain year, month and day values: parsing and formatting "YYYY-MM-DD",
 * reading the local day and minute from a clock time, and moving by days or months. Days move
 * through serial, a count of days from the Unix epoch, and fromSerial, its inverse. plusMonths
 * works on a month index instead and clamps the day.
 */
#include "CivilDate.h"

#include <cstdio>
#include <ctime>

namespace gateway {

namespace {

bool isLeap(int year) {
    // The Gregorian rule: 1900 is not a leap year, while 2000 is.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::tm localTm(std::chrono::system_clock::time_point moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm parts{};
    // localtime_r fills a caller-owned tm instead of a shared one, using the process's local time
    // zone.
    localtime_r(&seconds, &parts);
    return parts;
}

}  // namespace

int daysInMonth(int year, int month) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeap(year)) return 29;
    // month must be 1 to 12 here.
    return lengths[(month - 1) % 12];
}

std::optional<CivilDate> CivilDate::parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count) -> int {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            // A non-digit makes the part -1, which the range check below rejects.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    CivilDate date{number(0, 4), number(5, 2), number(8, 2)};
    if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1) return std::nullopt;
    // Also rejects a day past the month's end, such as a 30th of February.
    if (date.day > daysInMonth(date.year, date.month)) return std::nullopt;
    return date;
}

CivilDate CivilDate::localDay(std::chrono::system_clock::time_point moment) {
    std::tm parts = localTm(moment);
    // tm counts years from 1900 and months from 0.
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

int localMinuteOfDay(std::chrono::system_clock::time_point moment) {
    std::tm parts = localTm(moment);
    return parts.tm_hour * 60 + parts.tm_min;
}

std::string CivilDate::format() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Days-from-civil and its inverse after H. Hinnant's public-domain algorithms.
long long CivilDate::serial() const {
    // Years are counted from March, so a leap day falls at the end of a year; serial 0 is the
    // first day of the Unix epoch.
    long long y = year - (month <= 2 ? 1 : 0);
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yearOfEra = y - era * 400;
    long long m = month;
    long long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilDate::fromSerial(long long days) {
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long dayOfEra = days - era * 146097;
    // Removing the era's leap days from the day count gives the year of the era.
    long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    long long mp = (5 * dayOfYear + 2) / 153;
    int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0 to 9 are March to December, and 10 and 11 are January and
    // February of the next year.
    int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

CivilDate CivilDate::plusMonths(int months) const {
    long long index = static_cast<long long>(year) * 12 + (month - 1) + months;
    int newYear = static_cast<int>(index / 12);
    int newMonth = static_cast<int>(index % 12) + 1;
    int newDay = day;
    int length = daysInMonth(newYear, newMonth);
    // Clamps the day to the new month, so the 31st plus one month into a 30-day month lands on the
    // 30th.
    if (newDay > length) newDay = length;
    return {newYear, newMonth, newDay};
}

}  // namespace gateway
