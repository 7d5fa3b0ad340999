#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The checks and the request of the change of password. The old password is not checked
// here: the gateway decides.
namespace PasswordChangeCheck {

// The password rule first (its "hint.password" text), then the confirmation. Both untrimmed.
std::optional<std::string> problem(const std::string& newPassword, const std::string& confirmation);

// The three keys of "QN_APP_PWD_CHANGE": the record's "user_id" as text and the two
// passwords as digests.
nlohmann::json parameters(const std::optional<nlohmann::json>& record,
                          const std::string& oldPassword, const std::string& newPassword);

}  // namespace PasswordChangeCheck
