/*
 * Labels an element as its bracketed kind name, then its text or, failing that, its image name in
 * angle brackets.
 */
#include "driver/UiElement.h"

namespace driver {

std::string UiElement::kindName(ElementKind kind) {
    return ui::kindName(kind);
}

std::string UiElement::describe() const {
    // With no text and imageName "star", shown is "<star>"; with neither, the label is the
    // bracketed kind alone.
    std::string shown = text.empty() && !imageName.empty() ? "<" + imageName + ">" : text;
    std::string out = "[" + kindName(kind) + "]";
    if (!shown.empty()) out += " " + shown;
    return out;
}

}  // namespace driver
