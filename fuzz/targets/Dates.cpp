// Dates and times read from answers and forms: foundation::DateFormatter in the patterns the
// app reads and writes (any other pattern too), the lease's check-out day worked out from a
// check-in text (LeaseTerms), and the "HH:mm" start times of meeting rooms (TimeFormatHelper).
//
// Input: the pattern, then "\n--\n" the text.
#include <cstdlib>
#include <string>

#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "core/util/TimeFormatHelper.h"
#include "foundation/Calendar.h"
#include "foundation/DateFormatter.h"
#include "foundation/Log.h"
#include "sites/LeaseTerms.h"

namespace {

void setUpOnce() {
    static const bool done = [] {
        // The zone the gateway's answers are written in; it kept daylight saving 1986-1991.
        ::setenv("TZ", "Asia/Shanghai", 1);
        return true;
    }();
    (void)done;
}

void checkDate(std::string_view pattern, std::string_view text) {
    foundation::DateFormatter formatter{std::string(pattern)};
    auto read = formatter.parse(text);
    if (formatter.patternError()) {
        fuzz::check(!read && formatter.format({}).empty(),
                    "a wrong pattern reads and writes nothing");
        return;
    }
    if (!read) return;
    std::string written = formatter.format(*read);
    auto again = formatter.parse(written);
    fuzz::check(again && formatter.format(*again) == written, "a date read writes and reads back");
}

void checkLease(std::string_view text) {
    std::string checkin(text);
    bool isDay = foundation::DateFormatter("yyyy-MM-dd").parse(checkin).has_value();
    for (int type : {0, 1, 2, 3}) {
        auto terms = LeaseTerms::forType(type);
        for (long count : {1L, 2L, 12L, static_cast<long>(terms.longest)}) {
            auto checkout = terms.checkoutDate(checkin, count);
            if (!terms.known || !isDay) {
                fuzz::check(!checkout, "no check-out without a lease and a check-in day");
                continue;
            }
            // None where the check-out would lie beyond the clock (after 2262).
            if (!checkout) continue;
            fuzz::check(*checkout >= checkin || checkin.size() != checkout->size(),
                        "a lease ends on or after its first day");
        }
    }
}

void checkTimes(std::string_view text) {
    std::string time(text);
    long hour = TimeFormatHelper::getHourValueForTimeString(time);
    long minute = TimeFormatHelper::getMinuteValueForTimeString(time);
    fuzz::check(hour >= 0 && minute >= 0, "a time's parts are never negative");
    TimeFormatHelper::getTimeStringWithHour(hour, minute);
    TimeFormatHelper::isTimeWithHour(hour, minute, time);
}

}  // namespace

QUORIN_FUZZ_TARGET(Dates) {
    setUpOnce();
    static foundation::Log::Capture quiet;  // a wrong pattern is logged
    quiet.clear();
    auto cut = fuzz::parts(input, 2);
    checkDate(cut[0], cut[1]);
    for (const char* pattern : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy年MM月dd日",
                                "MMM d, yyyy", "d MMM", "M月d日", "HH:mm"}) {
        checkDate(pattern, cut[1]);
    }
    checkLease(cut[1]);
    checkTimes(cut[1]);
}
