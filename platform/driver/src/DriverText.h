#pragma once

// How the driver names what it finds in its messages.

#include <algorithm>
#include <string>

#include "driver/UiElement.h"
#include "ui/View.h"

namespace driver {

inline std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// "Button "buttonLogin" "登录"": what a message calls a view.
inline std::string describeView(const ui::View& view) {
    std::string out = view.typeName();
    if (!view.name().empty()) out += " " + inQuotes(view.name());
    auto shown = view.describe();
    bool words = shown.kind == ElementKind::Label || shown.kind == ElementKind::Button;
    if (words && !shown.text.empty()) out += " " + inQuotes(shown.text);
    return out;
}

// Whether an element shows `text`: its text, its picture's name or one of its parts.
inline bool matches(const UiElement& e, const std::string& text) {
    if (e.text == text || (!e.imageName.empty() && e.imageName == text)) return true;
    return std::find(e.parts.begin(), e.parts.end(), text) != e.parts.end();
}

}  // namespace driver
