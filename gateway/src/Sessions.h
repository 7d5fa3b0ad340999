#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Settings.h"

namespace gateway {

using TimePoint = std::chrono::system_clock::time_point;

// Who is signed in and which one-time codes are outstanding: the login exchange's codes, the
// access tokens, and the verification codes "sent" to phone numbers. Tokens and codes are
// random (RAND_bytes) and never logged. Not locked itself: the server calls it under the
// world's lock.
class Sessions {
public:
    explicit Sessions(const Settings& settings) : settings_(settings) {}

    // Step 1 of the login exchange. None when the random generator fails.
    std::optional<std::string> issueLoginCode(const std::string& clientId, TimePoint now);
    // Step 2: a code is good once, for the client it was issued to, until it expires.
    bool redeemLoginCode(const std::string& code, const std::string& clientId, TimePoint now);

    std::optional<std::string> issueToken(std::int64_t userId);
    std::optional<std::int64_t> memberForToken(const std::string& token) const;
    // A changed password ends every session of the member. A member keeps at most 20 sessions.
    void revokeTokensOf(std::int64_t userId);

    // The member asked for a verification code for this phone.
    void noteCodeSent(const std::string& phone, TimePoint now);
    // Right when a code was asked for this phone, has not expired and equals the settings'
    // code. A right code is used up; five wrong ones void the sent code.
    bool useVerifyCode(const std::string& phone, const std::string& code, TimePoint now);

private:
    struct LoginCode {
        std::string clientId;
        TimePoint expires;
    };
    struct Token {
        std::int64_t userId = 0;
        std::uint64_t issued = 0;  // order of issue; a member's oldest token gives way first
    };
    struct SentCode {
        TimePoint expires;
        int wrongTries = 0;
    };

    const Settings& settings_;
    std::map<std::string, LoginCode> loginCodes_;
    std::map<std::string, Token> tokens_;
    std::uint64_t tokensIssued_ = 0;
    std::map<std::string, SentCode> sentCodes_;
};

}  // namespace gateway
