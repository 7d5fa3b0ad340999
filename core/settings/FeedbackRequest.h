#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/DateFormatter.h"

// What the feedback screen sends with "QN_APP_SUGGEST" and what it refuses.
namespace FeedbackRequest {

inline constexpr const char* kEmptyMessage = "输入不能为空，请重新输入";
// The text key of the thanks shown when an accepted answer carries no text of its own.
inline constexpr const char* kThanksKey = "feedback.thanks";

// The time of sending, "yyyy-MM-dd HH:mm:ss" in the local time zone, always Gregorian with
// ASCII digits whatever the machine's region and calendar.
std::string timeText(foundation::DateFormatter::WallTime time);

// Only the empty text is refused: blanks and line breaks are an opinion like any other.
std::optional<std::string> problem(const std::string& content);

// "member_id" keeps the record's JSON type; the content goes exactly as typed.
nlohmann::json parameters(const std::optional<nlohmann::json>& record, const std::string& token,
                          const std::string& content, const std::string& time);

}  // namespace FeedbackRequest
