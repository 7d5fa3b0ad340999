#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/HttpRequest.h"

namespace net {

// An HTTP answer of any status: the client does not judge statuses, its callers do.
struct HttpResponse {
    long status = 0;
    std::string contentType{};  // media type in lower case without parameters; empty when none
    std::string charset{};      // the declared charset in lower case; empty when none declared
    // The header lines of the final answer (not of an interim one) as received, each "Name:
    // value" and its line break; read through header().
    std::string headerLines{};
    std::string body{};

    // The first header of that name (case-insensitive), folded lines joined by a blank.
    std::optional<std::string> header(std::string_view name) const;
};

}  // namespace net
