#pragma once

#include <string>
#include <string_view>

namespace net {

// A Content-Type header value taken apart: "Application/JSON; charset=\"UTF-8\"" gives the media
// type "application/json" and the charset "utf-8".
struct ContentType {
    std::string mediaType;
    std::string charset;

    static ContentType parse(std::string_view headerValue);
};

}  // namespace net
