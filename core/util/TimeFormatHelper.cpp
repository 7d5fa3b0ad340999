/*
 * Reads and writes "HH:mm" texts with small digit-reading helpers and compares a clock time
 * against such a text. It also trims today's start list, using the run loop's wall clock and the
 * date formatted as "yyyy-MM-dd".
 */
#include "core/util/TimeFormatHelper.h"

#include "core/util/DateFormatterFactory.h"
#include "foundation/Calendar.h"
#include "foundation/RunLoop.h"

namespace {

// Leading decimal digits of `text` from `start`; none reads 0. Bounded so that a long run of
// digits cannot overflow.
long leadingNumber(const std::string& text, size_t start) {
    long value = 0;
    for (size_t i = start; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Reading stops once the value passes 100000, so it cannot overflow: "1234567" reads as
        // 123456.
        if (value > 100000) break;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string twoDigits(long value) {
    // Only 0 to 9 gain a leading zero: 9 gives "09", 10 gives "10", and 123 stays "123".
    return (value > 9 ? "" : "0") + std::to_string(value);
}

}  // namespace

long TimeFormatHelper::getHourValueForTimeString(const std::string& time) {
    return leadingNumber(time, 0);
}

long TimeFormatHelper::getMinuteValueForTimeString(const std::string& time) {
    size_t colon = time.find(':');
    return colon == std::string::npos ? 0 : leadingNumber(time, colon + 1);
}

std::string TimeFormatHelper::getTimeStringWithHour(long hour, long minute) {
    return twoDigits(hour) + ":" + twoDigits(minute);
}

bool TimeFormatHelper::isTimeWithHour(long hour, long minute, const std::string& time) {
    long timeHour = getHourValueForTimeString(time);
    long timeMinute = getMinuteValueForTimeString(time);
    return timeHour < hour || (timeHour == hour && timeMinute < minute);
}

std::optional<TimeFormatHelper::TimeList> TimeFormatHelper::filterNowBookDate(
    const std::string& date, const std::optional<TimeList>& startTimes) {
    if (!startTimes || startTimes->empty()) return startTimes;
    TimeList times = *startTimes;
    auto now = foundation::RunLoop::main().clock().wallNow();
    // Only today's list is trimmed; any other date, past ones included, returns the list
    // unchanged.
    if (date != DateFormatterFactory::dateFormatterFromFormat("yyyy-MM-dd").format(now)) {
        return times;
    }
    auto clock = foundation::Calendar::components(now);
    // If the last entry is already past, so is the whole list: at 18:05, a list ending at "18:00"
    // answers an empty list.
    if (isTimeWithHour(clock.hour, clock.minute, times.back())) return TimeList{};
    size_t past = 0;
    while (past < times.size() && isTimeWithHour(clock.hour, clock.minute, times[past])) ++past;
    times.erase(times.begin(), times.begin() + static_cast<long>(past));
    return times;
}
