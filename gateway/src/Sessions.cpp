/*
 * Holds login codes, access tokens and "sent" verification codes in ordered maps keyed by the
 * secret or the phone number, and pairs them with failure and rate limiters sized from the
 * settings. A login code is issued, then redeemed once. A token maps to a member until it is
 * revoked or pushed out by the per-member cap. A verification code must be asked for with
 * sendVerifyCode before useVerifyCode can answer Right. Expired entries are pruned only when new
 * codes are added, so lookups check expiry themselves.
 */
#include "Sessions.h"

#include <iterator>

#include "Crypto.h"

namespace gateway {

namespace {

// A flood of requests must not grow the demo server without bound: past these, the oldest
// (or any) entries give way.
constexpr std::size_t kMaxOutstandingCodes = 10000;
// When a member already holds this many tokens, issuing one more drops the member's token with the
// smallest issue number.
constexpr std::size_t kMaxTokensPerMember = 20;

// Erases every expired entry. Then, while at least kMaxOutstandingCodes remain, it erases from the
// start of the map, which holds the smallest key rather than the oldest entry. For example, 10000
// live entries become 9999 before the caller inserts.
template <class Map>
void dropExpired(Map& entries, TimePoint now) {
    for (auto it = entries.begin(); it != entries.end();) {
        it = it->second.expires <= now ? entries.erase(it) : std::next(it);
    }
    while (entries.size() >= kMaxOutstandingCodes) entries.erase(entries.begin());
}

}  // namespace

Sessions::Sessions(const Settings& settings)
    : settings_(settings),
      wrongCodes_({settings.verificationWrongTries,
                   std::chrono::minutes(settings.verificationLockMinutes)}),
      codesAsked_(settings.verificationCodesPerMinute, std::chrono::minutes(1)),
      wrongPasswords_(
          {settings.passwordWrongTries, std::chrono::seconds(settings.passwordLockSeconds)}) {}

std::optional<std::string> Sessions::issueLoginCode(const std::string& clientId, TimePoint now) {
    dropExpired(loginCodes_, now);
    std::string code = crypto::randomHex(16);
    // An empty result is treated as a generator failure: nothing is stored and no code is
    // returned.
    if (code.empty()) return std::nullopt;
    loginCodes_[code] = {clientId, now + std::chrono::seconds(settings_.loginCodeSeconds)};
    if (secretListener_) secretListener_(code);
    return code;
}

bool Sessions::redeemLoginCode(const std::string& code, const std::string& clientId,
                               TimePoint now) {
    auto it = loginCodes_.find(code);
    if (it == loginCodes_.end()) return false;
    // The entry is erased whether or not it matches, so a code tried with the wrong client or
    // after expiry cannot be tried again.
    bool good =
        it->second.expires > now && crypto::constantTimeEquals(it->second.clientId, clientId);
    loginCodes_.erase(it);
    return good;
}

std::optional<std::string> Sessions::issueToken(std::int64_t userId) {
    std::string token = crypto::randomHex(32);
    if (token.empty()) return std::nullopt;
    // Counts this member's tokens and finds the one with the smallest issue number. The scan walks
    // every token held by anyone.
    std::size_t held = 0;
    auto oldest = tokens_.end();
    for (auto it = tokens_.begin(); it != tokens_.end(); ++it) {
        if (it->second.userId != userId) continue;
        ++held;
        if (oldest == tokens_.end() || it->second.issued < oldest->second.issued) oldest = it;
    }
    if (held >= kMaxTokensPerMember) tokens_.erase(oldest);
    // The counter is incremented first, so the first token gets 1 and each later token gets a
    // larger number than any before it.
    tokens_[token] = {userId, ++tokensIssued_};
    if (secretListener_) secretListener_(token);
    return token;
}

std::optional<std::int64_t> Sessions::memberForToken(const std::string& token) const {
    auto it = tokens_.find(token);
    if (it == tokens_.end()) return std::nullopt;
    return it->second.userId;
}

void Sessions::revokeTokensOf(std::int64_t userId) {
    for (auto it = tokens_.begin(); it != tokens_.end();) {
        it = it->second.userId == userId ? tokens_.erase(it) : std::next(it);
    }
}

bool Sessions::sendVerifyCode(const std::string& phone, TimePoint now) {
    if (wrongCodes_.refusedUntil(phone, now)) return false;
    if (!codesAsked_.tryAcquire(phone, now)) return false;
    dropExpired(sentCodes_, now);
    // A new request replaces the phone's earlier entry and expiry but leaves its wrong-try count
    // in wrongCodes_ untouched.
    sentCodes_[phone] = {now + std::chrono::minutes(settings_.verificationCodeMinutes)};
    return true;
}

CodeVerdict Sessions::useVerifyCode(const std::string& phone, const std::string& code,
                                    TimePoint now) {
    if (wrongCodes_.refusedUntil(phone, now)) return CodeVerdict::Locked;
    auto it = sentCodes_.find(phone);
    // An expired entry is removed and then handled as if no code had been asked for, so the try
    // counts as wrong.
    if (it != sentCodes_.end() && it->second.expires <= now) {
        sentCodes_.erase(it);
        it = sentCodes_.end();
    }
    // Every phone is checked against the one code from the settings. The per-phone entry only
    // records that a code was asked for and until when.
    if (it != sentCodes_.end() && crypto::constantTimeEquals(code, settings_.verificationCode)) {
        sentCodes_.erase(it);
        wrongCodes_.recordSuccess(phone);
        return CodeVerdict::Right;
    }
    // When recordFailure reports the limit reached, the outstanding code is voided as well, so a
    // later right code still answers Wrong.
    if (wrongCodes_.recordFailure(phone, now)) sentCodes_.erase(phone);
    return CodeVerdict::Wrong;
}

bool Sessions::signInLocked(const std::string& account, TimePoint now) {
    return wrongPasswords_.refusedUntil(account, now).has_value();
}

void Sessions::noteSignIn(const std::string& account, bool right, TimePoint now) {
    if (right) {
        wrongPasswords_.recordSuccess(account);
    } else {
        wrongPasswords_.recordFailure(account, now);
    }
}

}  // namespace gateway
