/*
 * Each check returns the alert text for the first fault in one form row, or nothing when the row
 * may be sent; an empty value is refused before any row's own test.
 */
#include "sites/TourFormCheck.h"

#include <regex>

#include "ui/Utf8.h"

namespace TourFormCheck {

std::optional<std::string> checkTime(const std::string& time) {
    if (time.empty()) return kNoTimeMessage;
    return std::nullopt;
}

std::optional<std::string> checkText(const std::string& text, Row row) {
    if (text.empty()) return kIncompleteMessage;
    // A Name row has no test beyond being non-empty.
    if (row == Row::Email) {
        static const std::regex pattern(
            R"(^[a-zA-Z0-9_\-]{1,}@[a-zA-Z0-9_\-]{1,}\.[a-zA-Z0-9_\-.]{1,}$)");
        // No address is longer; the bound also keeps the pattern's work small.
        if (text.size() > 254 || !std::regex_match(text, pattern)) return kBadEmailMessage;
    }
    // The length is measured with ui::Utf8::length rather than by bytes.
    if (row == Row::Phone && ui::Utf8::length(text) != 11) return kBadPhoneMessage;
    return std::nullopt;
}

}  // namespace TourFormCheck
