#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ServiceRegistry.h"

namespace gateway {

// Accounts: the user info record, verification codes, registration and password reset.
class AuthServices {
public:
    static void install(ServiceRegistry& registry);

    // The "results" of QN_APP_USER_INFO for a member.
    static nlohmann::json userInfo(const Member& member, const World& world);
    // Eleven ASCII digits: the only phone numbers the demo "sends" codes to.
    static bool isPhoneNumber(const std::string& text);
    // The refusal for a verification code that was not taken; none when it was right.
    static std::optional<Reply> codeRefusal(CodeVerdict verdict);
};

}  // namespace gateway
