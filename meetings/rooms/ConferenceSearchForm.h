#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/cache/SiteChoice.h"

// What the five rows of the meeting-room search hold (city, site, booking date, start time,
// whole hours) and the rules that fill them: the site-list cache, the bookable dates, the
// half-hour start times a site's opening hours allow, the clock, and the member's picks. Plain
// data: the form view asks the gateway, hands the answers in and shows what this decides.
//
// The start times depend on the site and the day, so a new city, site or date asks for the
// opening hours again (AskOpeningHours) and the search follows their answer.
class ConferenceSearchForm {
public:
    enum Row { CityRow = 0, SiteRow = 1, DateRow = 2, StartRow = 3, HoursRow = 4 };
    static constexpr size_t kRowCount = 5;
    using TimeList = std::vector<std::string>;

    // What a change asks of the form view next.
    enum class Next {
        Nothing,          // nothing changed
        Search,           // search the rooms with the rows as they are
        AskOpeningHours,  // ask the opening hours of the site and day shown, then search
    };

    // Every half-hour start from opening that leaves a whole hour before closing, in order
    // (09:00 to 18:00 gives 09:00, 09:30, ..., 17:00). A closing minute other than 30 counts
    // as 0; hours that are no time of day give none.
    static TimeList startTimesForOpeningHours(const std::string& opening,
                                              const std::string& closing);

    // Takes the cities and their sites from the cache and shows the city and site chosen on
    // the home page. With no site list there it runs `ifEmpty` and answers false.
    bool loadSites(const std::function<void()>& ifEmpty);
    const std::vector<std::string>& cities() const { return sites_.cities(); }
    // The sites of the city shown, in the cache's order.
    std::vector<std::string> siteNames() const { return sites_.siteNames(); }

    // The first and last bookable day: the date row shows the first.
    void takeDateRange(const std::string& first, const std::string& last);
    const std::vector<std::string>& startMiniAndMaxDateArray() const { return dateRange_; }

    // The opening hours of the site and day shown. The start row keeps its time when the day
    // still offers it, else shows the first start still to come (with one hour), or nothing
    // (and 0 hours) when none is left.
    void takeOpeningHours(const std::string& opening, const std::string& closing);

    // What the picker of a row offers (for the date row its two bounds); empty: no picker.
    // For the start row these are the starts still to come; for the hours row the hours that
    // fit after the start. The form keeps the list offered for the pick.
    std::vector<std::string> pickerItems(Row row);
    // The member picked entry `index` of what pickerItems offered for the row last, the entry
    // as it was offered (a start that has passed meanwhile counts, for it was the one shown).
    // An entry the row no longer allows (opening hours that came in while the picker was
    // open) changes nothing.
    Next pick(Row row, size_t index);
    Next pickDate(const std::string& date);

    // The body of the free-room search; none while there is no start time or no site id.
    // "user_id" is the signed-in member's, else the empty text.
    std::optional<nlohmann::json> searchParameters() const;

    const std::array<std::string, kRowCount>& cellDetailMArray() const { return rows_; }
    const std::string& row(Row row) const { return rows_[row]; }
    // The text a row's cell shows: the hours with "小时" after them.
    std::string shownText(Row row) const;
    // The site id as the site list sent it; none for a site the list does not hold.
    const std::optional<nlohmann::json>& nowLocationProjectId() const { return projectId_; }
    const TimeList& startTimeMArray() const { return startTimes_; }
    const std::vector<std::string>& usedTimeMArray() const { return usedTimes_; }
    size_t filterNumberOfStartTime() const { return filterNumberOfStartTime_; }

private:
    // The starts still to come on the date shown; remembers how many were cut from the front.
    TimeList afterFilterCanNotUseStartTimeBackArray();
    // The hours that fit after the start shown; the hours row is kept within them.
    void initUseTimeArray();
    // The city and site rows and the site id follow the choice.
    void showChoice();
    void set(Row row, std::string value) { rows_[row] = std::move(value); }

    std::array<std::string, kRowCount> rows_;
    std::optional<nlohmann::json> projectId_;
    // The city and site rows' choice, and the lists their pickers offered last.
    SiteChoice sites_;
    std::array<SiteChoice::Offer, 2> siteOffers_;
    std::vector<std::string> dateRange_;
    TimeList startTimes_;
    std::vector<std::string> usedTimes_;
    size_t filterNumberOfStartTime_ = 0;
    std::array<std::vector<std::string>, kRowCount> offered_;
};
