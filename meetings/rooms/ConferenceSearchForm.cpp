/*
 * Keeps the five search rows consistent as the site list, the bookable dates, the opening hours
 * and the member's picks come in. Half-hour starts are built from the opening hours and then cut
 * to the starts still to come on the date shown. The hours list comes from the start shown and the
 * day's last start. Each picker's list is kept in offered_, so a later pick is read against what
 * was shown. pick and pickDate answer a Next telling the view to ask the opening hours again or to
 * search at once.
 */
#include "meetings/rooms/ConferenceSearchForm.h"

#include <algorithm>

#include "core/cache/ProjectListData.h"
#include "core/login/QNLoginStatus.h"
#include "core/util/TimeFormatHelper.h"
#include "foundation/Json.h"

namespace {

constexpr const char* kHoursUnit = "小时";

// A time of day the slot rule can use: hour 0 to 24, minute 0 to 59. Anything else (a gateway
// that sends "99:00") would make a list of hours that are no hours.
bool isClockTime(long hour, long minute) {
    // Hour 24 is allowed, so a site closing at midnight can be given as "24:00".
    return hour >= 0 && hour <= 24 && minute >= 0 && minute <= 59;
}

long hoursRowValue(const std::string& text) {
    return foundation::Json::integer(nlohmann::json(text)).value_or(0);
}

}  // namespace

ConferenceSearchForm::TimeList ConferenceSearchForm::startTimesForOpeningHours(
    const std::string& opening, const std::string& closing) {
    long sh = TimeFormatHelper::getHourValueForTimeString(opening);
    long sm = TimeFormatHelper::getMinuteValueForTimeString(opening);
    long eh = TimeFormatHelper::getHourValueForTimeString(closing);
    long em = TimeFormatHelper::getMinuteValueForTimeString(closing);
    TimeList slots;
    if (!isClockTime(sh, sm) || !isClockTime(eh, em) || sh >= eh) return slots;
    // Each hour before the closing hour adds its pair of starts: from "09:30" to "18:00" the pairs
    // run 09:30 and 10:00 up to 16:30 and 17:00, and hour 17 adds nothing.
    for (long h = sh; h < eh; ++h) {
        std::string first = TimeFormatHelper::getTimeStringWithHour(h, sm);
        std::string second = sm == 30 ? TimeFormatHelper::getTimeStringWithHour(h + 1, 0)
                                      : TimeFormatHelper::getTimeStringWithHour(h, 30);
        // Only the last hour before closing needs care: from "09:00" to "18:30" it adds 17:00 and
        // 17:30, but up to "18:00" only 17:00.
        if (h < eh - 1) {
            slots.push_back(first);
            slots.push_back(second);
        } else if (sm == 0) {
            slots.push_back(first);
            if (em == 30) slots.push_back(second);
        } else if (em == 30) {
            slots.push_back(first);
        }
    }
    return slots;
}

bool ConferenceSearchForm::loadSites(const std::function<void()>& ifEmpty) {
    if (!sites_.load(ifEmpty)) return false;
    auto& cache = ProjectListData::shareInstance();
    // A city or site the home page has not chosen is handed on as empty text.
    sites_.show(cache.nowHomePageSelectedCityName().value_or(""),
                cache.nowHomePageSelectedProjectName().value_or(""));
    showChoice();
    return true;
}

void ConferenceSearchForm::showChoice() {
    set(CityRow, sites_.city());
    set(SiteRow, sites_.site());
    // Search parameters and bookings read the site id from here, so it must follow every change of
    // site.
    projectId_ = sites_.projectId();
}

void ConferenceSearchForm::takeDateRange(const std::string& first, const std::string& last) {
    set(DateRow, first);
    dateRange_ = {first, last};
}

void ConferenceSearchForm::takeOpeningHours(const std::string& opening,
                                            const std::string& closing) {
    startTimes_ = startTimesForOpeningHours(opening, closing);
    TimeList usable = afterFilterCanNotUseStartTimeBackArray();
    // An empty start row never counts as kept, so the first opening hours after start-up always
    // put the first usable start in the row.
    bool kept = !rows_[StartRow].empty() &&
                std::find(usable.begin(), usable.end(), rows_[StartRow]) != usable.end();
    if (kept) {
        initUseTimeArray();
        return;
    }
    set(StartRow, usable.empty() ? "" : usable.front());
    set(HoursRow, usable.empty() ? "0" : "1");
}

ConferenceSearchForm::TimeList ConferenceSearchForm::afterFilterCanNotUseStartTimeBackArray() {
    TimeList usable =
        TimeFormatHelper::filterNowBookDate(rows_[DateRow], startTimes_).value_or(TimeList{});
    // The count assumes the filter only removes entries; when it gives nothing at all, every start
    // counts as cut.
    filterNumberOfStartTime_ = startTimes_.size() - usable.size();
    return usable;
}

void ConferenceSearchForm::initUseTimeArray() {
    const std::string& start = rows_[StartRow];
    // With no start or no start list, "0" is the only number of hours offered.
    if (start.empty() || startTimes_.empty()) {
        usedTimes_ = {"0"};
        set(HoursRow, "0");
        return;
    }
    const std::string& last = startTimes_.back();
    long startHour = TimeFormatHelper::getHourValueForTimeString(start);
    long lastHour = TimeFormatHelper::getHourValueForTimeString(last);
    // The extra hour counts when the last start's minute is at least the start's: start "16:00"
    // with last "17:00" allows 2 hours, start "16:30" only 1. most is never below 1.
    bool lastMinuteLater = TimeFormatHelper::getMinuteValueForTimeString(last) >=
                           TimeFormatHelper::getMinuteValueForTimeString(start);
    long most = std::max(1L, lastHour - startHour + (lastMinuteLater ? 1 : 0));
    // Hours outside 1 to most are pulled into range: "5" with most 2 becomes "2".
    long hours = hoursRowValue(rows_[HoursRow]);
    if (hours < 1) set(HoursRow, "1");
    if (hours > most) set(HoursRow, std::to_string(most));
    usedTimes_.clear();
    for (long h = 1; h <= most; ++h) usedTimes_.push_back(std::to_string(h));
}

std::vector<std::string> ConferenceSearchForm::pickerItems(Row row) {
    std::vector<std::string> items;
    switch (row) {
        case CityRow:
            siteOffers_[CityRow] = sites_.cityOffer();
            items = siteOffers_[CityRow].names;
            break;
        case SiteRow:
            siteOffers_[SiteRow] = sites_.siteOffer();
            items = siteOffers_[SiteRow].names;
            break;
        case DateRow:
            if (dateRange_.size() == 2) items = dateRange_;
            break;
        case StartRow:
            // The cut count comes from the last filtering; when it covers every start, the row
            // offers nothing, so no start picker opens.
            if (startTimes_.size() > filterNumberOfStartTime_) {
                items = afterFilterCanNotUseStartTimeBackArray();
            }
            break;
        case HoursRow:
            initUseTimeArray();
            items = usedTimes_;
            break;
    }
    // Kept for pick, which reads the index against this list even if the row's lists change before
    // the member picks.
    offered_[row] = items;
    return items;
}

ConferenceSearchForm::Next ConferenceSearchForm::pick(Row row, size_t index) {
    if (row == DateRow || index >= offered_[row].size()) return Next::Nothing;
    const std::string picked = offered_[row][index];
    if (picked == rows_[row]) return Next::Nothing;
    auto allows = [&picked](const std::vector<std::string>& now) {
        return std::find(now.begin(), now.end(), picked) != now.end();
    };
    auto& cache = ProjectListData::shareInstance();
    switch (row) {
        case CityRow:
        case SiteRow:
            // A site list applies only while its city is still the one shown.
            if (!sites_.pick(siteOffers_[row], index)) return Next::Nothing;
            showChoice();
            // The home page's choice follows the pick. The site is written on either row's pick,
            // since a new city also changes the site shown.
            if (row == CityRow) cache.setNowHomePageSelectedCityName(rows_[CityRow]);
            cache.setNowHomePageSelectedProjectName(rows_[SiteRow]);
            return Next::AskOpeningHours;
        case StartRow:
            // Checked against the day's full start list, not the filtered one, so a start that
            // passed while the picker was open still goes through.
            if (!allows(startTimes_)) return Next::Nothing;
            set(StartRow, picked);
            initUseTimeArray();
            return Next::Search;
        case HoursRow:
            if (!allows(usedTimes_)) return Next::Nothing;
            set(HoursRow, picked);
            return Next::Search;
        case DateRow:
            break;
    }
    return Next::Nothing;
}

ConferenceSearchForm::Next ConferenceSearchForm::pickDate(const std::string& date) {
    if (date == rows_[DateRow]) return Next::Nothing;
    set(DateRow, date);
    // Only starts still to come, also when the row was empty: today's first start may be past.
    TimeList usable = afterFilterCanNotUseStartTimeBackArray();
    set(StartRow, usable.empty() ? "" : usable.front());
    // Keeps the hours within what the new start allows; the opening hours asked for next may
    // change both again.
    initUseTimeArray();
    return Next::AskOpeningHours;
}

std::optional<nlohmann::json> ConferenceSearchForm::searchParameters() const {
    if (rows_[StartRow].empty() || !projectId_) return std::nullopt;
    auto& login = QNLoginStatus::sharedInstance();
    nlohmann::json userId = "";
    if (login.isLoggedIn()) {
        auto record = login.userInfo();
        const nlohmann::json* id = record ? foundation::Json::member(*record, "user_id") : nullptr;
        if (id) userId = *id;
    }
    return nlohmann::json{{"project_id", *projectId_},
                          {"start_date", rows_[DateRow]},
                          {"start_time", rows_[StartRow]},
                          {"hours", rows_[HoursRow]},
                          {"user_id", userId}};
}

std::string ConferenceSearchForm::shownText(Row row) const {
    if (row == HoursRow) return rows_[HoursRow] + kHoursUnit;
    return rows_[row];
}
