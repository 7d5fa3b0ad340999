/*
 * Converts between moments, minute counts and day-and-time text by splitting a count into a day
 * serial and a minute of that day.
 */
#include "LocalMinute.h"

#include "CommerceSeed.h"

namespace gateway {

LocalMinute localMinute(TimePoint moment) {
    return localMinute(CivilDate::localDay(moment), localMinuteOfDay(moment));
}

CivilDate dayOf(LocalMinute minute) {
    // Floor division puts negative counts on the earlier day: -1 gives day -1 and minute 1439.
    long long days = minute >= 0 ? minute / kMinutesPerDay : -((-minute - 1) / kMinutesPerDay) - 1;
    return CivilDate::fromSerial(days);
}

int minuteOfDay(LocalMinute minute) {
    return static_cast<int>(minute - dayOf(minute).serial() * kMinutesPerDay);
}

std::string formatLocalMinute(LocalMinute minute) {
    return dayOf(minute).format() + " " + formatClockTime(minuteOfDay(minute));
}

}  // namespace gateway
