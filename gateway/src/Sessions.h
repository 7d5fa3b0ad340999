#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "CivilDate.h"
#include "FailureLimiter.h"
#include "RateLimiter.h"
#include "SecretListener.h"
#include "Settings.h"

namespace gateway {

// How a verification code was taken.
enum class CodeVerdict {
    Right,   // used up
    Wrong,   // wrong, expired or never asked for; counted against the phone number
    Locked,  // the number is locked after too many wrong tries; the code was not looked at
};

// Who is signed in and which one-time codes are outstanding: the login exchange's codes, the
// access tokens, and the verification codes "sent" to phone numbers. Tokens and codes are
// random (RAND_bytes) and never logged. Guessing is slowed down here: wrong verification codes
// per phone number across every code sent to it, codes asked per number and minute, and wrong
// passwords per account. Not locked itself: the server calls it under the world's lock.
class Sessions {
public:
    explicit Sessions(const Settings& settings);
    // Told of every login code and token issued.
    void setSecretListener(SecretListener listener) { secretListener_ = std::move(listener); }

    // Step 1 of the login exchange. None when the random generator fails.
    std::optional<std::string> issueLoginCode(const std::string& clientId, TimePoint now);
    // Step 2: a code is good once, for the client it was issued to, until it expires.
    bool redeemLoginCode(const std::string& code, const std::string& clientId, TimePoint now);

    std::optional<std::string> issueToken(std::int64_t userId);
    std::optional<std::int64_t> memberForToken(const std::string& token) const;
    // A changed password ends every session of the member. A member keeps at most 20 sessions.
    void revokeTokensOf(std::int64_t userId);

    // The member asks for a verification code for this phone: "sent" (true) unless the number
    // is locked (or refused while the limits are full of other numbers) or has had its codes
    // for this minute. A new code does not forgive wrong tries.
    bool sendVerifyCode(const std::string& phone, TimePoint now);
    // Right when a code was asked for this phone, has not expired and equals the settings'
    // code. The wrong try that reaches the limit voids the sent code and locks the number.
    CodeVerdict useVerifyCode(const std::string& phone, const std::string& code, TimePoint now);

    // Wrong passwords per account (any text that names one): the wrong try that reaches the
    // limit locks the account; while locked (or refused while the limit is full of other
    // accounts) no password is looked at.
    bool signInLocked(const std::string& account, TimePoint now);
    void noteSignIn(const std::string& account, bool right, TimePoint now);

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
    };

    const Settings& settings_;
    SecretListener secretListener_;
    std::map<std::string, LoginCode> loginCodes_;
    std::map<std::string, Token> tokens_;
    std::uint64_t tokensIssued_ = 0;
    std::map<std::string, SentCode> sentCodes_;
    FailureLimiter wrongCodes_;
    RateLimiter codesAsked_;
    FailureLimiter wrongPasswords_;
};

}  // namespace gateway
