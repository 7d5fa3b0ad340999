#include "driver/UiElement.h"

namespace driver {

std::string UiElement::kindName(ElementKind kind) {
    switch (kind) {
        case ElementKind::Label:
            return "label";
        case ElementKind::Button:
            return "button";
        case ElementKind::Field:
            return "field";
        case ElementKind::Row:
            return "row";
        case ElementKind::Image:
            return "image";
        case ElementKind::Switch:
            return "switch";
        case ElementKind::Progress:
            return "progress";
    }
    return "view";
}

std::string UiElement::describe() const {
    std::string shown = text.empty() && !imageName.empty() ? "<" + imageName + ">" : text;
    std::string out = "[" + kindName(kind) + "]";
    if (!shown.empty()) out += " " + shown;
    return out;
}

}  // namespace driver
