#include "core/util/ValueText.h"

#include "foundation/Json.h"

namespace ValueText {

std::string of(const nlohmann::json& value) {
    // Booleans do not come in the records that are shown; the label form of one is harmless.
    return foundation::Json::labelText(value);
}

std::string of(const nlohmann::json& object, std::string_view key) {
    return foundation::Json::labelText(object, key);
}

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
        if (next != parts.end()) text.append(*next++);
        at = mark + 2;
    }
    return text;
}

}  // namespace ValueText
