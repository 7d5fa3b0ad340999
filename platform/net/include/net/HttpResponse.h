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
    HttpHeaders headers{};  // of the final answer (not of an interim one), in the order received
    std::string body{};

    // The first header of that name (case-insensitive).
    std::optional<std::string> header(std::string_view name) const;
};

}  // namespace net
