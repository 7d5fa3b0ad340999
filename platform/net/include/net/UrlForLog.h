#pragma once

#include <string>
#include <string_view>

namespace net {

// What of a URL may be logged: scheme, host, port and path. The query and fragment may carry
// credentials or codes, and user information is a credential, so all three are left out.
// "https://u:p@host:8443/a/b?token=x#f" gives "https://host:8443/a/b".
std::string urlForLog(std::string_view url);

}  // namespace net
