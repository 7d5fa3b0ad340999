/*
 * Turns a vendor field into section text and a row height. value reads the member as label text,
 * measure lays it out in the 13 pt system font on the screen width less 25, and rowHeight combines
 * the two.
 */
#include "meetings/market/ServiceDetailText.h"

#include "foundation/Json.h"
#include "ui/Font.h"
#include "ui/TextMeasurer.h"

using foundation::Json;

namespace ServiceDetailText {

std::optional<std::string> value(const nlohmann::json& vendor, const char* key) {
    const nlohmann::json* found = Json::member(vendor, key);
    if (!found || found->is_null()) return std::nullopt;
    return Json::labelText(*found);
}

ui::Size measure(const std::string& text, double screenWidth) {
    return ui::TextMeasurer::current().measure(text, ui::Font::system(kFontSize), screenWidth - 25);
}

double rowHeight(const nlohmann::json& vendor, const char* key, double screenWidth) {
    auto text = value(vendor, key);
    // An empty but present value is still measured; only a missing or null member takes the fixed
    // 40.
    return text ? measure(*text, screenWidth).height : kEmptyHeight;
}

}  // namespace ServiceDetailText
