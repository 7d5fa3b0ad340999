#pragma once

#include <string_view>

namespace net {

// Whether a host, as a URL names it, is this machine's loopback: "localhost" in any case, an
// IPv4 address in 127.0.0.0/8, or ::1 however written (also as an IPv4-mapped 127 address),
// with or without the brackets a URL puts around it. What goes there never leaves the machine,
// and no proxy stands before it.
bool isLoopbackHost(std::string_view host);

}  // namespace net
