#pragma once

#include <optional>
#include <string>
#include <vector>

// What a desk or office booking offers for its product type (StationProductType): the screen
// title, the unit of the lease and the lease lengths, and how the check-out date follows from
// the check-in date and the length.
struct LeaseTerms {
    std::string titleKey;  // "" for a type that is no desk or office
    std::string titleFallback;
    std::string unit;  // "天" by the day, "月" by the month
    int longest = 24;  // lease lengths 1 to longest
    bool byDay = false;
    bool known = false;  // a temporary desk, an open desk or a private office

    static LeaseTerms forType(int productType);
    // "1" to the longest length.
    std::vector<std::string> counts() const;
    // How the lease row reads: "3 天 (2015-07-03)", or "3 天" while no check-out is known.
    std::string shownText(const std::string& count,
                          const std::optional<std::string>& checkout) const;

    // The last day of a lease of `count` units from `checkin` ("yyyy-MM-dd"), so that check-in
    // and check-out span it: by the day the (count - 1)-th calendar day after check-in; by the
    // month the day before the same day `count` months later, or the last day of that month
    // when it has no such day (31 January + 1 month: 28 or 29 February). Calendar days and
    // months, never counts of seconds, so a daylight-saving change in between moves nothing.
    // None for a check-in
    // that is no date, a count below 1 or a type that is no desk or office.
    std::optional<std::string> checkoutDate(const std::string& checkin, long count) const;
};
