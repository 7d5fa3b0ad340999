#include "Sessions.h"

#include <iterator>

#include "Crypto.h"

namespace gateway {

namespace {

// A flood of requests must not grow the demo server without bound: past these, the oldest
// (or any) entries give way.
constexpr std::size_t kMaxOutstandingCodes = 10000;
constexpr std::size_t kMaxTokensPerMember = 20;

template <class Map>
void dropExpired(Map& entries, TimePoint now) {
    for (auto it = entries.begin(); it != entries.end();) {
        it = it->second.expires <= now ? entries.erase(it) : std::next(it);
    }
    while (entries.size() >= kMaxOutstandingCodes) entries.erase(entries.begin());
}

}  // namespace

std::optional<std::string> Sessions::issueLoginCode(const std::string& clientId, TimePoint now) {
    dropExpired(loginCodes_, now);
    std::string code = crypto::randomHex(16);
    if (code.empty()) return std::nullopt;
    loginCodes_[code] = {clientId, now + std::chrono::seconds(settings_.loginCodeSeconds)};
    return code;
}

bool Sessions::redeemLoginCode(const std::string& code, const std::string& clientId,
                               TimePoint now) {
    auto it = loginCodes_.find(code);
    if (it == loginCodes_.end()) return false;
    bool good =
        it->second.expires > now && crypto::constantTimeEquals(it->second.clientId, clientId);
    loginCodes_.erase(it);
    return good;
}

std::optional<std::string> Sessions::issueToken(std::int64_t userId) {
    std::string token = crypto::randomHex(32);
    if (token.empty()) return std::nullopt;
    std::size_t held = 0;
    auto oldest = tokens_.end();
    for (auto it = tokens_.begin(); it != tokens_.end(); ++it) {
        if (it->second.userId != userId) continue;
        ++held;
        if (oldest == tokens_.end() || it->second.issued < oldest->second.issued) oldest = it;
    }
    if (held >= kMaxTokensPerMember) tokens_.erase(oldest);
    tokens_[token] = {userId, ++tokensIssued_};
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

void Sessions::noteCodeSent(const std::string& phone, TimePoint now) {
    dropExpired(sentCodes_, now);
    sentCodes_[phone] = {now + std::chrono::minutes(settings_.verificationCodeMinutes), 0};
}

bool Sessions::useVerifyCode(const std::string& phone, const std::string& code, TimePoint now) {
    auto it = sentCodes_.find(phone);
    if (it == sentCodes_.end()) return false;
    if (it->second.expires <= now) {
        sentCodes_.erase(it);
        return false;
    }
    if (crypto::constantTimeEquals(code, settings_.verificationCode)) {
        sentCodes_.erase(it);
        return true;
    }
    if (++it->second.wrongTries >= 5) sentCodes_.erase(it);
    return false;
}

}  // namespace gateway
