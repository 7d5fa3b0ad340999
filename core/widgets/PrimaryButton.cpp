#include "core/widgets/PrimaryButton.h"

#include "core/util/QNColor.h"

namespace PrimaryButton {

ui::Color disabledColor() {
    return ui::Color::gray(0.5);
}

std::shared_ptr<ui::Button> make(ui::Rect frame, const std::string& title) {
    auto button = std::make_shared<ui::Button>(frame, ui::ButtonType::Custom);
    style(*button);
    if (!title.empty()) button->setTitle(title);
    return button;
}

void style(ui::Button& button) {
    button.setCornerRadius(kCornerRadius);
    button.setClipsToBounds(true);
    button.setBackgroundColor(QNColor::buttonColor(), ui::ControlState::Normal);
    button.setBackgroundColor(disabledColor(), ui::ControlState::Disabled);
    // White while disabled too, whichever kind of button a layout file made.
    button.setTitleColor(ui::Color::white());
    button.setTitleColor(ui::Color::white(), ui::ControlState::Disabled);
}

}  // namespace PrimaryButton
