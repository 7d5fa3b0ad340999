#pragma once

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "meetings/rooms/ConferenceSearchForm.h"
#include "orders/submit/BookedOrderData.h"

// The booking of one free room for the window the search form shows, from the tap on the room
// to what order submission receives.
namespace MeetingRoomBooking {

// The start plus whole hours, with the start's minutes: "09:30" and 2 give "11:30", "08:00"
// and 1 "09:00". The hour is not wrapped past 23 (the form offers no window past closing).
std::string endTime(const std::string& start, long hours);

// The body of the room's details request ("book_date", "start_time", "end_time",
// "conference_id", "project_id"). None while the form has no start time, no hours or no site,
// or the room no id.
std::optional<nlohmann::json> bookingRequest(const ConferenceSearchForm& form,
                                             const nlohmann::json& room);

// What the detail screen lists: "city•site", the date, the start and the bare hours.
std::array<std::string, 4> rowTexts(const ConferenceSearchForm& form);

// "checkin_date" and "checkout_date": the booking date, a blank and the start or end time.
CheckDateDictionary checkDateDictionary(const nlohmann::json& request);

// An amount of the details answer as shown ("200 元", "199.90 元"): the value as the gateway
// wrote it; empty when it is missing or no amount.
std::string amountText(const nlohmann::json& results, const char* key);

// The hand-off: the details answer's results with the request's "project_id", the total
// "pay_amount" in exact cents and the booked times. None when "pay_amount" is missing, no
// amount or below zero: nothing may be handed on at a price nobody stated.
std::optional<BookedOrderData> orderData(const nlohmann::json& results,
                                         const nlohmann::json& request);

}  // namespace MeetingRoomBooking
