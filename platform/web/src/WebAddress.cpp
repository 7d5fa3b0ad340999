/*
 * Parses http and https addresses into a lowercased scheme, a lowercased host and a path that also
 * carries any query and fragment. It resolves references against an already parsed address and
 * compares two addresses by scheme and host. parse refuses text with blanks or control bytes,
 * other schemes, an empty host, and a host holding '@' or starting with ':'. resolve passes
 * absolute and scheme-relative references back to parse. For every other reference it builds a new
 * path from this one.
 */
#include "web/WebAddress.h"

namespace web {

namespace {

// Only ASCII A–Z are changed; every other byte, UTF-8 sequences included, is kept as it is.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool hasBlankOrControl(std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        // 0x20 is the space, so a space, tab, newline or DEL anywhere makes the text refused.
        if (byte <= 0x20 || byte == 0x7F) return true;
    }
    return false;
}

}  // namespace

std::optional<WebAddress> WebAddress::parse(std::string_view url) {
    if (url.empty() || hasBlankOrControl(url)) return std::nullopt;
    size_t separator = url.find("://");
    if (separator == std::string_view::npos) return std::nullopt;
    std::string scheme = lowered(url.substr(0, separator));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    std::string_view rest = url.substr(separator + 3);
    // The host runs up to the first '/', '?' or '#', so a port stays inside it as written, e.g.
    // "a.com:8080".
    size_t end = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, end);
    // A host is needed; credentials in the address are refused, not sent.
    if (host.empty() || host.find('@') != std::string_view::npos || host.front() == ':') {
        return std::nullopt;
    }
    std::string path = end == std::string_view::npos ? "/" : std::string(rest.substr(end));
    if (path.front() != '/') path.insert(0, "/");
    return WebAddress{scheme, lowered(host), path};
}

std::optional<WebAddress> WebAddress::resolve(std::string_view reference) const {
    // An empty reference gives back a copy of this address.
    if (reference.empty()) return *this;
    if (hasBlankOrControl(reference)) return std::nullopt;
    if (reference.find("://") != std::string_view::npos) return parse(reference);
    if (reference.starts_with("//")) return parse(scheme + ":" + std::string(reference));
    WebAddress out = *this;
    if (reference.front() == '/') {
        out.path = std::string(reference);
        return out;
    }
    std::string_view base = path;
    if (reference.front() == '#') {
        // A fragment reference replaces only the old fragment and keeps the query: "/a?q#old" with
        // "#new" gives "/a?q#new".
        out.path = std::string(base.substr(0, base.find('#'))) + std::string(reference);
        return out;
    }
    // Query and fragment are dropped before a query or relative reference is joined on.
    base = base.substr(0, base.find_first_of("?#"));
    if (reference.front() == '?') {
        out.path = std::string(base) + std::string(reference);
        return out;
    }
    // Everything after the last '/' is replaced: base "/dir/page" with "img.png" gives
    // "/dir/img.png".
    out.path = std::string(base.substr(0, base.rfind('/') + 1)) + std::string(reference);
    return out;
}

// The host is compared with its port text, and http and https never match each other.
bool WebAddress::sameOrigin(const WebAddress& other) const {
    return scheme == other.scheme && host == other.host;
}

}  // namespace web
