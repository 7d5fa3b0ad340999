#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

// Percent-encoding for URL queries and form bodies.
class UrlEncoding {
public:
    // Escapes every UTF-8 byte but the unreserved A-Z a-z 0-9 - _ . ~ as %XX (upper-case hex).
    // A text that already holds escapes is escaped again: "%" becomes "%25".
    static std::string percentEscape(std::string_view text);

    // Undoes percentEscape; none for a "%" not followed by two hex digits. "+" stays "+".
    static std::optional<std::string> percentUnescape(std::string_view text);

    // "key=value&key=value" in the given order, keys and values escaped; no leading "?".
    static std::string formEncode(const std::vector<std::pair<std::string, std::string>>& pairs);
};

}  // namespace foundation
