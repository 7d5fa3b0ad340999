#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The checks and the request of the change of phone number. Its phone message is worded
// differently from the sign-up screens' ("地" for "的"), and is kept so.
namespace PhoneChangeCheck {

inline constexpr const char* kWrongPhoneMessage = "请输入正确地手机号码";
inline constexpr const char* kEmptyCodeMessage = "验证码不能为空";

// What a row's button refuses before anything happens: row 0 (the code button) a text that
// is not 11 characters long, any other row an empty code. None when it may go on.
std::optional<std::string> buttonProblem(int row, const std::string& text);

// Why the change cannot be sent: no code asked for on this screen yet, so there is no number
// to send (the phone message). None when it may go.
std::optional<std::string> changeProblem(const std::optional<std::string>& codeAskedFor);

// The nine keys of "QN_APP_USERINFO_CHANGE": the number the code was asked for, the code as
// typed and the rest of the record, every value as text.
nlohmann::json changeParameters(const std::optional<nlohmann::json>& record,
                                const std::string& phone, const std::string& verifyCode,
                                const std::string& language);

}  // namespace PhoneChangeCheck
