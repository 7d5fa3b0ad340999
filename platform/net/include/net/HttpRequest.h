#pragma once

#include <cstddef>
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
    // The longest answer body taken: a longer one (announced or not) stops the transfer and
    // fails with TooLarge, so an endless answer costs this much memory and no more.
    size_t maxResponseBytes = kDefaultMaxResponseBytes;

    static constexpr size_t kDefaultMaxResponseBytes = 16u << 20;
};

}  // namespace net
