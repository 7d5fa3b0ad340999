/*
 * Builds the details request from the search form and a tapped room, the texts the detail screen
 * lists, and the order hand-off from the details answer.
 */
#include "meetings/rooms/MeetingRoomBooking.h"

#include "core/util/TimeFormatHelper.h"
#include "foundation/Json.h"

using foundation::Json;

namespace MeetingRoomBooking {

std::string endTime(const std::string& start, long hours) {
    long endHour = TimeFormatHelper::getHourValueForTimeString(start) + hours;
    size_t colon = start.find(':');
    std::string minutes = colon == std::string::npos ? "" : start.substr(colon + 1);
    // Hours below 10 get a leading zero: "08:00" plus 1 gives "0" + "9" + ":" + "00".
    return (endHour > 9 ? "" : "0") + std::to_string(endHour) + ":" + minutes;
}

std::optional<nlohmann::json> bookingRequest(const ConferenceSearchForm& form,
                                             const nlohmann::json& room) {
    using Row = ConferenceSearchForm::Row;
    const std::string& start = form.row(Row::StartRow);
    // The hours row holds text; text that gives no integer counts as 0, and then no request is
    // made.
    long hours = Json::integer(nlohmann::json(form.row(Row::HoursRow))).value_or(0);
    const nlohmann::json* roomId = Json::member(room, "conference_id");
    if (start.empty() || hours < 1 || !form.nowLocationProjectId() || !roomId) return std::nullopt;
    return nlohmann::json{{"book_date", form.row(Row::DateRow)},
                          {"start_time", start},
                          {"end_time", endTime(start, hours)},
                          {"conference_id", *roomId},
                          {"project_id", *form.nowLocationProjectId()}};
}

std::array<std::string, 4> rowTexts(const ConferenceSearchForm& form) {
    using Row = ConferenceSearchForm::Row;
    // The hours stay bare here; the detail screen adds " 小时" to the fourth row.
    return {form.row(Row::CityRow) + "•" + form.row(Row::SiteRow), form.row(Row::DateRow),
            form.row(Row::StartRow), form.row(Row::HoursRow)};
}

CheckDateDictionary checkDateDictionary(const nlohmann::json& request) {
    std::string day = Json::labelText(request, "book_date");
    return {day + " " + Json::labelText(request, "start_time"),
            day + " " + Json::labelText(request, "end_time")};
}

std::string amountText(const nlohmann::json& results, const char* key) {
    // The value must be an amount before it is shown, so text or null in that field shows nothing.
    if (!Json::amount(results, key)) return "";
    return Json::labelText(results, key) + " 元";
}

std::optional<BookedOrderData> orderData(const nlohmann::json& results,
                                         const nlohmann::json& request) {
    auto cents = Json::amountCents(results, "pay_amount");
    // A results value that is not an object is refused, even if it holds a price.
    if (!results.is_object() || !cents || *cents < 0) return std::nullopt;
    nlohmann::json record = results;
    // The request's site id overwrites any "project_id" in the results, so the record carries the
    // site that was searched.
    if (const nlohmann::json* site = Json::member(request, "project_id")) {
        record["project_id"] = *site;
    }
    return BookedOrderData{.orderRows = {record},
                           .totalPriceCents = *cents,
                           .checkDateDictionary = checkDateDictionary(request)};
}

}  // namespace MeetingRoomBooking
