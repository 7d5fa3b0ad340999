#pragma once

#include <span>
#include <string_view>

// The services that only read: the gateway changes nothing for them, so one that arrives twice
// does no harm. Their requests may be sent again by the transport and share its kept-alive
// connections. Every service not listed moves money or makes or changes a record, or is not
// known not to, and goes out exactly once (net::HttpRequest::repeatable).
namespace ReadOnlyServices {

bool includes(std::string_view serviceCode);
std::span<const std::string_view> all();

}  // namespace ReadOnlyServices
