#pragma once

#include <optional>
#include <string>

// The visit form's checks of what the member entered, one row at a time in the form's order:
// the time row first, then name, mobile number and e-mail address. Each answers the alert's
// message for the first fault, none when the row may be sent.
namespace TourFormCheck {

inline constexpr const char* kNoTimeMessage = "请选择正确的预约时间";
inline constexpr const char* kIncompleteMessage = "请完善信息";
inline constexpr const char* kBadEmailMessage = "请输入正确的邮件地址";
inline constexpr const char* kBadPhoneMessage = "请输入正确的手机号码";

// The rows that take text.
enum class Row { Name = 2, Phone = 3, Email = 4 };

std::optional<std::string> checkTime(const std::string& time);
// An empty text fails in any row; an e-mail address must match the whole pattern; a mobile
// number must be 11 characters long (which characters is not tested).
std::optional<std::string> checkText(const std::string& text, Row row);

}  // namespace TourFormCheck
