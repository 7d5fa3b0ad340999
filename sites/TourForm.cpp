/*
 * Fills and checks the seven form rows in rows_, copying the city and site rows from choice_ after
 * each load or pick. Start times come from the gateway into startTimes_, and the time row is then
 * set from them against the date row. refusal() and visitParameters() both need a site id from
 * choice_, and beginVisit and endVisit bracket one booking request at a time.
 */
#include "sites/TourForm.h"

#include "core/language/Language.h"
#include "core/util/TimeFormatHelper.h"
#include "foundation/Json.h"
#include "sites/TourFormCheck.h"
#include "sites/WorkplaceSearch.h"

void TourForm::fill(std::string name, std::string phone, std::string email, std::string today) {
    rows_[NameRow] = std::move(name);
    rows_[PhoneRow] = std::move(phone);
    rows_[EmailRow] = std::move(email);
    rows_[DateRow] = std::move(today);
}

bool TourForm::loadSites(const std::function<void()>& ifEmpty, std::string city, std::string site) {
    if (!choice_.load(ifEmpty)) return false;
    choice_.show(std::move(city), std::move(site));
    showPlace();
    return true;
}

bool TourForm::pickPlace(const SiteChoice::Offer& shown, size_t index) {
    if (!choice_.pick(shown, index)) return false;
    showPlace();
    return true;
}

void TourForm::showPlace() {
    rows_[CityRow] = choice_.city();
    rows_[SiteRow] = choice_.site();
}

void TourForm::takeStartTimes(const nlohmann::json& rows) {
    TimeList times;
    for (const auto& row : rows) {
        // Rows without a dic_code are skipped; an answer with none still sets startTimes_, to an
        // empty list.
        std::string time = foundation::Json::labelText(row, "dic_code");
        if (!time.empty()) times.push_back(time);
    }
    startTimes_ = times;
    auto left = startTimesLeft();
    rows_[TimeRow] = left.empty() ? "" : left.front();
}

TourForm::TimeList TourForm::startTimesLeft() const {
    // With no times taken yet, or when the filter gives nothing, the result is an empty list.
    return TimeFormatHelper::filterNowBookDate(rows_[DateRow], startTimes_).value_or(TimeList{});
}

bool TourForm::pickDate(const std::string& date) {
    if (date == rows_[DateRow]) return false;
    rows_[DateRow] = date;
    // Example: times 09:00 and 14:00 with the time row at 14:00. A new date takes the first time
    // still open that day, or empty if none; a later date change from that empty row then takes
    // 09:00 whatever the day.
    TimeList times = rows_[TimeRow].empty() ? startTimes_.value_or(TimeList{}) : startTimesLeft();
    rows_[TimeRow] = times.empty() ? "" : times.front();
    return true;
}

bool TourForm::pickTime(const TimeList& shown, size_t index) {
    if (index >= shown.size() || shown[index] == rows_[TimeRow]) return false;
    rows_[TimeRow] = shown[index];
    return true;
}

void TourForm::setRow(int row, std::string text) {
    // Any index outside the seven rows is ignored.
    if (row < 0 || row >= kRowCount) return;
    rows_[size_t(row)] = std::move(text);
}

std::optional<std::string> TourForm::refusal() const {
    // The time row is checked first, so its fault wins over any text row's.
    if (auto refusal = TourFormCheck::checkTime(rows_[TimeRow])) return refusal;
    for (int row : {NameRow, PhoneRow, EmailRow}) {
        auto refusal =
            TourFormCheck::checkText(rows_[size_t(row)], static_cast<TourFormCheck::Row>(row));
        if (refusal) return refusal;
    }
    // The visit needs the site's id: a name the site list lacks gives none to send.
    if (!choice_.projectId()) return Language::text(WorkplaceSearch::kNoSiteKey);
    return std::nullopt;
}

std::optional<nlohmann::json> TourForm::visitParameters() const {
    auto projectId = choice_.projectId();
    // The id keeps the JSON type the site list gave it.
    if (!projectId) return std::nullopt;
    return nlohmann::json{
        {"visitor_name", rows_[NameRow]},   {"visitor_telephone", rows_[PhoneRow]},
        {"visitor_email", rows_[EmailRow]}, {"visit_project_id", *projectId},
        {"visit_date", rows_[DateRow]},     {"visit_time", rows_[TimeRow]}};
}

bool TourForm::beginVisit() {
    // A second call while a booking runs answers false and changes nothing; until endVisit is
    // called, every later call answers false.
    if (visitRunning_) return false;
    visitRunning_ = true;
    return true;
}
