#pragma once

#include <optional>

#include <nlohmann/json.hpp>

#include "core/platformlibs/WeChatApi.h"

// The web page a screen shares to WeChat, built from the record it shows: the title and the
// description as they come (null as empty), the page's address and the scene. Only an http or
// https address is shared; a record without one shares nothing. No thumbnail goes with it.
namespace LinkShare {

// An event: its "activty_name", "description" and the page at the gateway host followed
// directly by "activty_url".
std::optional<WeChatSendMessageRequest> forEvent(const nlohmann::json& event, WeChatScene scene);
// A headline: "headlines_title", "headlines_summary" and "headlines_link" as it comes.
std::optional<WeChatSendMessageRequest> forHeadline(const nlohmann::json& headline,
                                                    WeChatScene scene);

}  // namespace LinkShare
