/*
 * Splits a Content-Type header value into a lower-cased media type and the first charset
 * parameter, skipping every other parameter.
 */
#include "net/ContentType.h"

namespace net {

namespace {

// Strips only blanks and tabs at either end; other whitespace stays.
std::string_view trim(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Media types and parameter names are ASCII; the locale has no say.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

ContentType ContentType::parse(std::string_view headerValue) {
    ContentType result;
    size_t semicolon = headerValue.find(';');
    // With no semicolon, substr(0, npos) takes the whole value as the media type.
    result.mediaType = lower(trim(headerValue.substr(0, semicolon)));
    while (semicolon != std::string_view::npos) {
        headerValue.remove_prefix(semicolon + 1);
        semicolon = headerValue.find(';');
        std::string_view parameter = headerValue.substr(0, semicolon);
        size_t equals = parameter.find('=');
        // A parameter without '=' is skipped; semicolon already points past it, so the loop moves
        // on.
        if (equals == std::string_view::npos) continue;
        if (lower(trim(parameter.substr(0, equals))) != "charset") continue;
        std::string_view value = trim(parameter.substr(equals + 1));
        // Quotes are stripped only when both ends carry one: `text/html; Charset="UTF-8"` gives
        // "text/html" and "utf-8".
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        result.charset = lower(trim(value));
        // The first charset parameter wins; any later ones are never read.
        break;
    }
    return result;
}

}  // namespace net
