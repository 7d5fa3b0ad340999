/*
 * Takes a URL's host by slicing the string alone, with no validation or decoding.
 */
#include "core/platformlibs/UrlHost.h"

std::string urlHost(std::string_view url) {
    auto scheme = url.find(':');
    if (scheme == std::string_view::npos) return "";
    std::string_view rest = url.substr(scheme + 1);
    // Without "//" right after the first colon, as in "mailto:x@y", the result is empty.
    if (rest.substr(0, 2) != "//") return "";
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        return std::string(
            authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1));
    }
    return std::string(authority.substr(0, authority.find(':')));
}
