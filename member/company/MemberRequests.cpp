/*
 * Builds the JSON bodies of the member services. Each body starts from callerKeys and adds what
 * its service takes. Caller::current gathers the identity from the login status and the request
 * manager, and returns none if any part is missing.
 */
#include "member/company/MemberRequests.h"

#include "core/gateway/QNRequestManager.h"
#include "core/login/QNLoginStatus.h"
#include "foundation/Json.h"

namespace MemberRequests {

namespace {

// The services that change members are the newer version of their contract.
constexpr const char* kChangeVersion = "2.1";

nlohmann::json callerKeys(const Caller& caller) {
    // Every body names the caller by the record's "user_id" and the token.
    return {{"user_id", caller.userId}, {"oauth_token", caller.token}};
}

nlohmann::json valueOrNull(const nlohmann::json& member, const char* key) {
    const auto* value = foundation::Json::member(member, key);
    // A missing key becomes JSON null, so the body always carries the key.
    return value ? *value : nlohmann::json();
}

}  // namespace

std::optional<Caller> Caller::current() {
    auto& status = QNLoginStatus::sharedInstance();
    auto token = QNRequestManager::sharedManager().accessToken();
    auto record = status.userInfo();
    // Being signed in, holding a token and having a record are all needed; without any one,
    // nothing is built.
    if (!status.isLoggedIn() || !token || !record) return std::nullopt;
    return Caller{valueOrNull(*record, "user_id"), *token};
}

nlohmann::json list(const Caller& caller) {
    // The first page sends only the caller's keys.
    return callerKeys(caller);
}

nlohmann::json removal(const Caller& caller, const nlohmann::json& member) {
    auto body = callerKeys(caller);
    body["member_id"] = valueOrNull(member, "member_id");
    return body;
}

nlohmann::json levelChange(const Caller& caller, const nlohmann::json& member,
                           const std::string& level) {
    auto body = callerKeys(caller);
    for (const char* key :
         {"member_name", "phone", "member_id", "identity_card_no", "identity_card_type", "email"}) {
        body[key] = valueOrNull(member, key);
    }
    body["member_level"] = level;
    body["version"] = kChangeVersion;
    return body;
}

nlohmann::json addition(const Caller& caller, const NewMember& member) {
    auto body = callerKeys(caller);
    body["member_name"] = member.name;
    body["phone"] = member.phone;
    // The flag becomes the same "1"/"0" codes that CompanyRole reads from "member_level".
    body["member_level"] = member.administrator ? "1" : "0";
    body["email"] = member.email;
    body["identity_card_no"] = member.cardNumber;
    body["identity_card_type"] = member.cardTypeCode;
    // An empty id rather than a missing one, with the 2.1 version, asks for a new member.
    body["member_id"] = "";
    body["version"] = kChangeVersion;
    return body;
}

}  // namespace MemberRequests
