#pragma once

#include <string>

#include "CivilDate.h"

namespace gateway {

// A moment of the server's local time to the minute: minutes since 1970-01-01 00:00 local time.
// Leases, meetings and payments are compared and shown in it.
using LocalMinute = long long;

constexpr int kMinutesPerDay = 24 * 60;

LocalMinute localMinute(TimePoint moment);
inline LocalMinute localMinute(CivilDate day, int minuteOfDay) {
    return day.serial() * kMinutesPerDay + minuteOfDay;
}
CivilDate dayOf(LocalMinute minute);
int minuteOfDay(LocalMinute minute);

// "2026-03-10 14:40"
std::string formatLocalMinute(LocalMinute minute);

}  // namespace gateway
