/*
 * Percent-encodes and decodes URL text byte by byte. Escaping keeps only the unreserved characters
 * of RFC 3986 and writes every other byte as %XX in uppercase hex. Unescaping reverses this and
 * rejects malformed escapes. Form encoding joins escaped key=value pairs with '&', so a space
 * becomes "%20" rather than '+'.
 */
#include "foundation/UrlEncoding.h"

namespace foundation {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlEncoding::percentEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Each input byte gives at most three output bytes, so one reservation covers the worst case.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high nibble is written first, then the low one: a space (0x20) becomes "%20".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::optional<std::string> UrlEncoding::percentUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' needs two more characters after it: in "ab%4" the '%' sits at 2, and 2 + 2 = 4 is
        // not below the size 4, so the whole text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]);
        int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string UrlEncoding::formEncode(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (i > 0) out += '&';
        out += percentEscape(pairs[i].first);
        out += '=';
        out += percentEscape(pairs[i].second);
    }
    return out;
}

}  // namespace foundation
