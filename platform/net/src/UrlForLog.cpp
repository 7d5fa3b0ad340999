/*
 * Cuts a URL down for a log line by dropping the query, the fragment and any user info in the
 * authority.
 */
#include "net/UrlForLog.h"

namespace net {

std::string urlForLog(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(url);
    size_t authorityStart = schemeEnd + 3;
    size_t pathStart = url.find('/', authorityStart);
    std::string_view authority = url.substr(authorityStart, pathStart - authorityStart);
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string out(url.substr(0, authorityStart));
    out += authority;
    if (pathStart != std::string_view::npos) out += url.substr(pathStart);
    return out;
}

}  // namespace net
