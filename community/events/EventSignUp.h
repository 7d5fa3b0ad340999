#pragma once

#include <optional>

#include <nlohmann/json.hpp>

// Signing the member up for an event, from the carousel or the detail page: one place (1),
// under the member's company name and account from the user info record (empty texts when the
// record lacks them; the gateway knows the member by the token anyway).
namespace EventSignUp {

inline constexpr const char* kService = "QN_APP_5T_ACT_APPLY";
// The alert for a record that names no event.
inline constexpr const char* kBadRecordMessage = "数据出错,无法报名";

// The request body; none when `event` is no object or has no usable "activty_id" (a text with
// something in it, or a whole number): the gateway could not tell which event is meant.
std::optional<nlohmann::json> requestBody(const nlohmann::json& event);

// Signs the member up for `event` (null: there is none). No request body: the alert
// kBadRecordMessage with "OK", and nothing is sent. Accepted: an alert with the answer's text
// (a fixed sentence when it has none) and the one button "确定". Refused: the shared error
// alert. A transport failure is only logged. Nothing of a screen is needed for any of it; the
// caller has made sure the member is signed in.
void signUp(const nlohmann::json* event);

}  // namespace EventSignUp
