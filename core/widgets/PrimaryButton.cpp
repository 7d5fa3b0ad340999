/*
 * Builds and styles the app's filled button: make creates a custom button and passes it to style,
 * which sets the rounded corners, clipping, the normal and disabled backgrounds, and white titles.
 */
#include "core/widgets/PrimaryButton.h"

#include "core/util/QNColor.h"

namespace PrimaryButton {

ui::Color disabledColor(Disabled shade) {
    return ui::Color::gray(shade == Disabled::LightGrey ? 0.667 : 0.5);
}

std::shared_ptr<ui::Button> make(ui::Rect frame, const std::string& title, Disabled shade) {
    auto button = std::make_shared<ui::Button>(frame, ui::ButtonType::Custom);
    style(*button, shade);
    // An empty title leaves the button's title unset.
    if (!title.empty()) button->setTitle(title);
    return button;
}

void style(ui::Button& button, Disabled shade) {
    button.setCornerRadius(kCornerRadius);
    button.setClipsToBounds(true);
    button.setBackgroundColor(QNColor::buttonColor(), ui::ControlState::Normal);
    button.setBackgroundColor(disabledColor(shade), ui::ControlState::Disabled);
    // White while disabled too, whichever kind of button a layout file made.
    button.setTitleColor(ui::Color::white());
    button.setTitleColor(ui::Color::white(), ui::ControlState::Disabled);
}

}  // namespace PrimaryButton
