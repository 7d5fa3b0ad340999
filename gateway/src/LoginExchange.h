#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "Sessions.h"
#include "Settings.h"
#include "World.h"

namespace gateway {

using QueryParams = std::multimap<std::string, std::string>;

// The OAuth scope route: "getCode" checks the client credentials and redirect address and
// answers {"code"}; "getAccessToken" trades a code, an account and a password digest for an
// envelope whose results hold "access_token". Every refusal is an envelope with status "N".
class LoginExchange {
public:
    // The query's "method", or an empty text.
    static std::string method(const QueryParams& query);
    static nlohmann::json answer(const QueryParams& query, World& world, Sessions& sessions,
                                 const Settings& settings, TimePoint now);
};

}  // namespace gateway
