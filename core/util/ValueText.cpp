/*
 * Fills the "%@" marks from left to right in one pass, copying the text between marks unchanged.
 */
#include "core/util/ValueText.h"

namespace ValueText {

std::string format(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string text;
    auto next = parts.begin();
    size_t at = 0;
    while (at < pattern.size()) {
        size_t mark = pattern.find("%@", at);
        if (mark == std::string_view::npos) {
            text.append(pattern.substr(at));
            break;
        }
        text.append(pattern.substr(at, mark - at));
        // A mark with no part left is dropped: "%@ of %@" with {"3"} gives "3 of ".
        if (next != parts.end()) text.append(*next++);
        at = mark + 2;
    }
    return text;
}

}  // namespace ValueText
