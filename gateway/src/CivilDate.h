#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gateway {

// The server's clock; tests hand in a fixed one so that dates in answers are predictable.
using TimePoint = std::chrono::system_clock::time_point;
using Clock = std::function<TimePoint()>;

// A day of the proleptic Gregorian calendar, free of time zones. Answers and requests carry
// days as "yyyy-MM-dd".
struct CivilDate {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31

    // Strict "yyyy-MM-dd" (four, two and two digits, a real day); none otherwise.
    static std::optional<CivilDate> parse(std::string_view text);
    // The local day of a moment on the server's clock.
    static CivilDate localDay(std::chrono::system_clock::time_point moment);

    std::string format() const;

    // Days since 1970-01-01 (negative before).
    long long serial() const;
    static CivilDate fromSerial(long long days);

    CivilDate plusDays(long long days) const { return fromSerial(serial() + days); }
    // Calendar months later, the day clipped to the last day of a shorter month.
    CivilDate plusMonths(int months) const;

    friend bool operator==(const CivilDate&, const CivilDate&) = default;
    friend auto operator<=>(const CivilDate& a, const CivilDate& b) {
        return a.serial() <=> b.serial();
    }
};

int daysInMonth(int year, int month);

// Minutes since local midnight of a moment on the server's clock.
int localMinuteOfDay(std::chrono::system_clock::time_point moment);

}  // namespace gateway
