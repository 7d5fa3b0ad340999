#pragma once

#include <string>

namespace gateway {

// The base address ("http://127.0.0.1:8080") under which the client reached the gateway, for
// answers that carry full addresses of pages and pictures: the request's Host header when it
// is a plain host name or address with an optional port, else the fallback (the address the
// gateway listens on). A Host header never carries anything else into an answer.
std::string publicAddress(const std::string& hostHeader, const std::string& fallback);

}  // namespace gateway
