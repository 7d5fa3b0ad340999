#pragma once

#include <optional>
#include <string>

// The checks the registration and password-reset screens make before they send anything. Each
// answers the message for the first field that fails, or none when the request may go.
namespace AccountInputCheck {

inline constexpr const char* kWrongPhoneMessage = "请输入正确的手机号码";
inline constexpr const char* kEmptyFieldMessage = "输入不能为空";
inline constexpr const char* kConfirmationMessage = "确认密码与新密码不相同";
inline constexpr size_t kPhoneLength = 11;

// Exactly 11 characters. Only the length is judged, not whether they are digits: the gateway
// decides what a phone number is.
bool isPhoneNumberLength(const std::string& phone);
// The text of "hint.password", which states the password rule.
std::string passwordRuleMessage();

std::optional<std::string> registrationProblem(const std::string& phone, const std::string& code,
                                               const std::string& password);
// An empty confirmation is not reported as empty: it fails the comparison.
std::optional<std::string> resetProblem(const std::string& phone, const std::string& code,
                                        const std::string& password,
                                        const std::string& confirmation);

}  // namespace AccountInputCheck
