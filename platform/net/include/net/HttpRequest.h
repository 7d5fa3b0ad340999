#pragma once

#include <string>
#include <utility>
#include <vector>

namespace net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One HTTP request as the client sends it. Header names and values must not hold line breaks;
// the client refuses such a request rather than let a value add headers of its own.
struct HttpRequest {
    std::string method = "GET";
    std::string url{};
    HttpHeaders headers{};
    std::string body{};
    // The whole exchange, connecting included; zero or less means no limit.
    double timeoutSeconds = 60;
};

}  // namespace net
