#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The bodies of the company member services. Every one names the caller twice, as the gateway
// expects: "user_id" from the member's record and the access token again as "oauth_token" (the
// client also sends it as the header).
namespace MemberRequests {

inline constexpr const char* kList = "QN_APP_MEMBER_INFO";
inline constexpr const char* kRemove = "QN_APP_MEMBER_REMOVE";
inline constexpr const char* kAddChange = "QN_APP_MEMBER_ADD_CHANGE";

// Who asks: the record's "user_id" as the record holds it (null when it has none) and the token.
struct Caller {
    nlohmann::json userId;
    std::string token;

    // The signed-in member; none when nobody is signed in.
    static std::optional<Caller> current();
};

// The list's keys; a further page adds its paging keys (PagedListState::pagingKeys).
nlohmann::json list(const Caller& caller);

nlohmann::json removal(const Caller& caller, const nlohmann::json& member);

// The row's own values sent back unchanged (a missing one as null, which the gateway keeps as
// it is) with the new level.
nlohmann::json levelChange(const Caller& caller, const nlohmann::json& member,
                           const std::string& level);

struct NewMember {
    std::string name;
    std::string phone;
    std::string email;
    std::string cardNumber;
    std::string cardTypeCode;
    bool administrator = false;
};
// An empty "member_id" asks for a new member.
nlohmann::json addition(const Caller& caller, const NewMember& member);

}  // namespace MemberRequests
