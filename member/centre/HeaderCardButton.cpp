/*
 * Builds the button's description from the plain button's description, then walks its subviews
 * depth first. Each shown, non-empty label adds its text as a part and to one space-joined line.
 * Hidden views are skipped along with everything inside them.
 */
#include "member/centre/HeaderCardButton.h"

#include <functional>
#include <string>

#include "ui/Label.h"

ui::ViewDescription HeaderCardButton::describe() const {
    ui::ViewDescription description = ui::Button::describe();
    std::string line = description.text;
    std::function<void(const ui::View&)> read = [&](const ui::View& view) {
        for (const auto& inside : view.subviews()) {
            if (inside->isHidden()) continue;
            if (auto label = std::dynamic_pointer_cast<const ui::Label>(inside)) {
                if (label->text().empty()) continue;
                description.parts.push_back(label->text());
                // Example: an empty title and the labels "Ann" and "120" give the line "Ann 120".
                // A non-empty title comes first in the line.
                line += (line.empty() ? "" : " ") + label->text();
            } else {
                read(*inside);
            }
        }
    };
    read(*this);
    description.text = line;
    description.readable = {line};
    return description;
}
