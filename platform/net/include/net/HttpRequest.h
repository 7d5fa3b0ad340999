#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace net {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One HTTP request as the client sends it. Header names are tokens and values hold visible ASCII
// and the blank only; the client refuses any other request rather than let a value add headers
// of its own (a line break) or be read each its own way by servers and proxies.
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
    // Whether the transport may send the request again by itself. libcurl does, on a new
    // connection, when a connection kept alive from an earlier request dies before any byte of
    // the answer, though the server may have read the request and carried it out. A request
    // that may not go out twice (one that moves money or makes or changes a record: the
    // default) goes out on a connection of its own, which nothing sends it again on and which
    // closes after it; a repeatable one (a query, a picture, a page) shares the kept-alive
    // connections.
    bool repeatable = false;

    static constexpr size_t kDefaultMaxResponseBytes = 16u << 20;
};

}  // namespace net
