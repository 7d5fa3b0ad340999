#pragma once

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

    static Expected<Settings> load(const std::filesystem::path& file);
};

}  // namespace gateway
