#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "Expected.h"

namespace gateway {

// The gateway's own settings file. The OAuth client values match the app's demo settings; the
// verification code is what every "sent" text message would have carried.
struct Settings {
    std::string clientId;
    std::string clientSecret;
    std::string redirectUri;
    std::string verificationCode;
    int verificationCodeMinutes = 10;  // how long an asked-for code stays good
    int loginCodeSeconds = 300;        // how long a getCode answer stays good
    // Guessing is slowed per phone number and per account: the wrong try that reaches the
    // limit locks the number or account for the lock time, each further lock twice as long.
    int verificationWrongTries = 5;
    int verificationLockMinutes = 15;
    int verificationCodesPerMinute = 2;  // per phone number; the app's countdown is 58 s
    int passwordWrongTries = 5;
    int passwordLockSeconds = 60;

    // A settings file is a few lines; anything larger than this is no settings file.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024;
    static Expected<Settings> load(const std::filesystem::path& file);
};

}  // namespace gateway
