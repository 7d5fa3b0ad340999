/*
 * Looks up one header by name in the response's raw header lines. The name is matched without
 * regard to case, and folded continuation lines are joined to it with single spaces.
 */
#include "net/HttpResponse.h"

#include <strings.h>

namespace net {

namespace {

// Spaces and tabs go from both ends, and carriage returns and newlines from the end, so a CRLF
// line ending is dropped.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    std::optional<std::string> found;
    std::string_view rest = headerLines;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line with no newline leaves npos here, which empties the rest and ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            // A folded line continues the header before it.
            if (found) {
                std::string_view more = trim(line);
                if (!more.empty()) found->append(" ").append(more);
            }
            continue;
        }
        // The first matching header wins: its folded lines are taken, and the next unfolded line
        // ends the search.
        if (found) return found;
        size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, colon));
        // Lengths must be equal first, so "Content-Typ" cannot match "Content-Type".
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0) {
            found = std::string(trim(line.substr(colon + 1)));
        }
    }
    return found;
}

}  // namespace net
