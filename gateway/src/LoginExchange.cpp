#include "LoginExchange.h"

#include <algorithm>
#include <cctype>

#include "Crypto.h"
#include "Reply.h"

namespace gateway {

namespace {

std::string param(const QueryParams& query, const std::string& key) {
    auto it = query.find(key);
    return it == query.end() ? std::string() : it->second;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            int high = hexValue(text[i + 1]);
            int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool clientMatches(const QueryParams& query, const Settings& settings) {
    return crypto::constantTimeEquals(param(query, "client_id"), settings.clientId) &&
           crypto::constantTimeEquals(param(query, "client_secret"), settings.clientSecret);
}

// The app may keep its redirect address already escaped and then escape it once more, so the
// value may arrive escaped once after the query's own decoding.
bool redirectMatches(const std::string& value, const Settings& settings) {
    return value == settings.redirectUri || percentDecoded(value) == settings.redirectUri;
}

// Wrong passwords count per member whichever name (account, phone, e-mail) the login used; a
// name that is no member's counts on its own, so that it answers like a member's would.
std::string lockKey(const Member* member, const std::string& login) {
    if (member != nullptr) return "member " + std::to_string(member->userId);
    std::string key = "login " + login.substr(0, 128);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

nlohmann::json refusal(ErrorCode code) {
    return Reply::failure(code).envelope();
}

nlohmann::json getCode(const QueryParams& query, Sessions& sessions, const Settings& settings,
                       TimePoint now) {
    if (!clientMatches(query, settings)) return refusal(ErrorCode::WrongCredentials);
    if (!redirectMatches(param(query, "redirect_uri"), settings))
        return refusal(ErrorCode::BadField);
    auto code = sessions.issueLoginCode(settings.clientId, now);
    if (!code) return refusal(ErrorCode::MalformedRequest);
    return {{"code", *code}};
}

nlohmann::json getAccessToken(const QueryParams& query, World& world, Sessions& sessions,
                              const Settings& settings, TimePoint now) {
    if (!clientMatches(query, settings)) return refusal(ErrorCode::WrongCredentials);
    std::string code = param(query, "code");
    if (code.empty() || param(query, "scope") != "all") return refusal(ErrorCode::BadField);
    // A code is spent by any attempt, right password or not.
    if (!sessions.redeemLoginCode(code, settings.clientId, now))
        return refusal(ErrorCode::NotSignedIn);

    std::string digest = param(query, "password");
    // A client that did not escape "+" sends it as a blank; base64 never holds blanks.
    for (char& c : digest) {
        if (c == ' ') c = '+';
    }
    std::string login = param(query, "account");
    Member* member = world.memberByLogin(login);
    std::string account = lockKey(member, login);
    if (sessions.signInLocked(account, now)) return refusal(ErrorCode::TooManyTries);
    bool right = member != nullptr && crypto::constantTimeEquals(digest, member->passwordDigest);
    sessions.noteSignIn(account, right, now);
    if (!right) return refusal(ErrorCode::WrongCredentials);
    auto token = sessions.issueToken(member->userId);
    if (!token) return refusal(ErrorCode::MalformedRequest);
    return Reply::success({{"access_token", *token}, {"token_type", "bearer"}, {"scope", "all"}})
        .envelope();
}

}  // namespace

std::string LoginExchange::method(const QueryParams& query) {
    return param(query, "method");
}

nlohmann::json LoginExchange::answer(const QueryParams& query, World& world, Sessions& sessions,
                                     const Settings& settings, TimePoint now) {
    std::string name = method(query);
    if (name == "getCode") return getCode(query, sessions, settings, now);
    if (name == "getAccessToken") return getAccessToken(query, world, sessions, settings, now);
    return refusal(ErrorCode::UnknownService);
}

}  // namespace gateway
