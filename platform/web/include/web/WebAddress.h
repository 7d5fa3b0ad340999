#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace web {

// An http or https address, taken apart as far as loading pages and pictures needs: a scheme,
// a host (with its port, if any) and the rest (path, query and fragment, at least "/").
// Anything else (another scheme, no host, blanks or control characters) is no web address.
struct WebAddress {
    std::string scheme;  // "http" or "https"
    std::string host;
    std::string path;

    static std::optional<WebAddress> parse(std::string_view url);
    static bool isWebAddress(std::string_view url) { return parse(url).has_value(); }

    std::string toString() const { return scheme + "://" + host + path; }
    // `reference` read against this address, as a link or a redirect's Location is:
    // absolute, without scheme ("//host/..."), from the root ("/..."), or relative.
    std::optional<WebAddress> resolve(std::string_view reference) const;
    bool sameOrigin(const WebAddress& other) const;
};

}  // namespace web
