/*
 * Describes the button by its title followed by the text of each visible, non-empty label inside
 * it, in subview order. It also takes the picture of the first visible image view that has one.
 */
#include "orders/submit/CaptionedButton.h"

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/ViewDescription.h"

ui::ViewDescription CaptionedButton::describe() const {
    ui::ViewDescription description = ui::Button::describe();
    std::string line = description.text;
    for (const auto& view : subviews()) {
        if (view->isHidden()) continue;
        if (auto label = std::dynamic_pointer_cast<const ui::Label>(view)) {
            if (label->text().empty()) continue;
            description.parts.push_back(label->text());
            // Single blanks join the pieces; an empty title adds no leading blank.
            line += (line.empty() ? "" : " ") + label->text();
        } else if (auto image = std::dynamic_pointer_cast<const ui::ImageView>(view);
                   image && description.imageName.empty()) {
            description.imageName = image->describe().imageName;
        }
    }
    description.text = line;
    description.readable = {line};
    return description;
}
