#pragma once

#include <optional>
#include <string>
#include <vector>

// Times of day written "HH:mm" on the 24-hour clock (09:00, 14:30): reading their hour and
// minute, writing them, comparing them, and dropping from today's start times those already
// past. Stateless; main thread only (it reads the run loop's clock).
class TimeFormatHelper {
public:
    using TimeList = std::vector<std::string>;

    // The text before the first ":" read as a whole number (leading digits; none reads 0).
    static long getHourValueForTimeString(const std::string& time);
    // The text between the first and the second ":" (or the end) read the same way; 0 for a
    // text without ":".
    static long getMinuteValueForTimeString(const std::string& time);
    // Two digits each: 9, 0 gives "09:00"; 14, 30 gives "14:30".
    static std::string getTimeStringWithHour(long hour, long minute);
    // Whether hour:minute is strictly later than `time` (equal times answer false).
    static bool isTimeWithHour(long hour, long minute, const std::string& time);

    // The start times of `date` ("yyyy-MM-dd") still to come: for any day but today the whole
    // list; for today the list without its leading entries earlier than the current minute
    // (an entry equal to it stays), or nothing once the last entry is past. The list is
    // expected in ascending order and is never changed; none answers none.
    static std::optional<TimeList> filterNowBookDate(const std::string& date,
                                                     const std::optional<TimeList>& startTimes);
};
