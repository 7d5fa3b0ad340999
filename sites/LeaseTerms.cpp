/*
 * Maps a product type to its lease terms, then derives the list of lengths, the row text and the
 * check-out date from those terms; checkoutDate relies on known and byDay exactly as forType set
 * them.
 */
#include "sites/LeaseTerms.h"

#include "core/cache/StationProductType.h"
#include "core/util/DateFormatterFactory.h"
#include "foundation/Calendar.h"

LeaseTerms LeaseTerms::forType(int productType) {
    switch (productType) {
        case TempOffice:
            return {"bookoffice.tempoffice.title", "Book Temp Office", "天", 30, true, true};
        case OpenStation:
            return {"bookoffice.openstation.title", "Book Open Station", "月", 24, false, true};
        case OfficeRoom:
            return {"bookoffice.room.title", "Book Office Room", "月", 24, false, true};
        // Any other type yields terms that are not known, so checkoutDate returns none for it.
        default:
            return {"", "", "月", 24, false, false};
    }
}

std::vector<std::string> LeaseTerms::counts() const {
    std::vector<std::string> all;
    for (int count = 1; count <= longest; ++count) all.push_back(std::to_string(count));
    return all;
}

std::string LeaseTerms::shownText(const std::string& count,
                                  const std::optional<std::string>& checkout) const {
    std::string text = count + " " + unit;
    if (checkout) text += " (" + *checkout + ")";
    return text;
}

std::optional<std::string> LeaseTerms::checkoutDate(const std::string& checkin, long count) const {
    // The cap of 1200 keeps count well inside int before the casts below.
    if (!known || count < 1 || count > 1200) return std::nullopt;
    auto format = DateFormatterFactory::dateFormatterFromFormat("yyyy-MM-dd");
    auto day = format.parse(checkin);
    if (!day) return std::nullopt;
    using foundation::Calendar;
    // Calendar steps keep the time of day (local midnight), not a count of seconds: a day that
    // is 23 or 25 hours long still counts as one day.
    // A check-out beyond the clock's end (2262) is none.
    if (byDay) {
        // Check-in is day one: a 3-day lease from 2015-07-01 adds 2 days and ends 2015-07-03.
        auto last = Calendar::addDays(*day, static_cast<int>(count - 1));
        if (!last) return std::nullopt;
        return format.format(*last);
    }
    auto later = Calendar::addMonths(*day, static_cast<int>(count));
    if (!later) return std::nullopt;
    // A day of month that shrank means the month was clipped (31 January plus one month lands on
    // the last of February), and that day is itself the check-out; otherwise it is the day before
    // (15 March plus one month is 15 April, so 14 April).
    bool clipped = Calendar::components(*day).day > Calendar::components(*later).day;
    auto checkout = clipped ? later : Calendar::addDays(*later, -1);
    if (!checkout) return std::nullopt;
    return format.format(*checkout);
}
