// Addresses and headers that come from outside: a page's links and redirects (web::WebAddress),
// addresses written to the log (net::urlForLog), the URL another app opens this one with
// (urlHost), Content-Type headers (net::ContentType), and the escapes and base64 the gateway and
// the wallet send (foundation::UrlEncoding, foundation::Digest).
//
// Input: an address or header, then "\n--\n" a link read against it.
#include <cctype>
#include <string>

#include "FuzzChecks.h"
#include "FuzzTarget.h"
#include "core/platformlibs/UrlHost.h"
#include "foundation/Digest.h"
#include "foundation/UrlEncoding.h"
#include "net/ContentType.h"
#include "net/UrlForLog.h"
#include "web/WebAddress.h"

namespace {

using web::WebAddress;

// An absent address is not checked. A present one must be http or https, have a host free of '@'
// and a path that begins with '/', and keep its scheme, host and path through toString and parse.
void checkAddress(const std::optional<WebAddress>& address) {
    if (!address) return;
    fuzz::check(address->scheme == "http" || address->scheme == "https", "a web scheme");
    fuzz::check(!address->host.empty() && address->host.find('@') == std::string::npos,
                "a host without credentials");
    fuzz::check(!address->path.empty() && address->path.front() == '/', "a path from the root");
    auto again = WebAddress::parse(address->toString());
    fuzz::check(again && again->scheme == address->scheme && again->host == address->host &&
                    again->path == address->path,
                "an address writes and reads back");
}

// Only ASCII 'A' to 'Z' count as upper case; every other byte, including non-ASCII ones, passes.
bool isLowerCase(const std::string& text) {
    for (char c : text) {
        if (c >= 'A' && c <= 'Z') return false;
    }
    return true;
}

}  // namespace

QUORIN_FUZZ_TARGET(Urls) {
    // cut[0] is the address or header, and cut[1] is the link read against it.
    auto cut = fuzz::parts(input, 2);
    std::string_view url = cut[0];

    auto address = WebAddress::parse(url);
    checkAddress(address);
    if (address) {
        auto resolved = address->resolve(cut[1]);
        checkAddress(resolved);
        // Only a link that names neither a scheme ("://") nor a host ("//") must keep the base
        // address's origin.
        if (resolved && !cut[1].starts_with("//") && cut[1].find("://") == std::string_view::npos) {
            fuzz::check(resolved->sameOrigin(*address), "a relative link stays on its site");
        }
    }

    std::string logged = net::urlForLog(url);
    fuzz::check(logged.find_first_of("?#") == std::string::npos, "no query or fragment is logged");
    if (auto scheme = logged.find("://"); scheme != std::string::npos) {
        std::string authority =
            logged.substr(scheme + 3, logged.find('/', scheme + 3) - scheme - 3);
        fuzz::check(authority.find('@') == std::string::npos, "no user information is logged");
    }
    std::string host = urlHost(url);
    // An empty host also passes, since finding an empty string returns 0.
    fuzz::check(url.find(host) != std::string_view::npos, "a host is a part of its URL");

    auto type = net::ContentType::parse(url);
    fuzz::check(type.mediaType.find(';') == std::string::npos, "a media type has no parameters");
    fuzz::check(isLowerCase(type.mediaType) && isLowerCase(type.charset), "in lower case");

    std::string escaped = foundation::UrlEncoding::percentEscape(url);
    fuzz::check(foundation::UrlEncoding::percentUnescape(escaped) == std::string(url),
                "an escaped text unescapes to itself");
    // The raw input is also unescaped on its own: any text, even one with a broken escape, must go
    // through without a fault, and the result is not used.
    foundation::UrlEncoding::percentUnescape(url);

    // Only input that decodes is checked, and it must encode back byte for byte, so a decoder that
    // accepts other spellings of the same bytes fails here.
    if (auto bytes = foundation::Digest::base64Decode(url)) {
        fuzz::check(foundation::Digest::base64Encode(*bytes) == url, "strict base64 round-trips");
    }
}
