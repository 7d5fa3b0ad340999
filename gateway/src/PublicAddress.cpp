#include "PublicAddress.h"

#include <regex>

namespace gateway {

std::string publicAddress(const std::string& hostHeader, const std::string& fallback) {
    static const std::regex plainHost(
        R"(^([A-Za-z0-9]([A-Za-z0-9.\-]*[A-Za-z0-9])?|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?$)");
    if (hostHeader.empty() || hostHeader.size() > 255 || !std::regex_match(hostHeader, plainHost))
        return fallback;
    return "http://" + hostHeader;
}

}  // namespace gateway
