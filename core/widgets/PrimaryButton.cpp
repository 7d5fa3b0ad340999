#include "core/widgets/PrimaryButton.h"

#include "core/util/QNColor.h"

namespace PrimaryButton {

std::shared_ptr<ui::Button> make(ui::Rect frame, const std::string& title) {
    auto button = std::make_shared<ui::Button>(frame, ui::ButtonType::Custom);
    style(*button);
    if (!title.empty()) button->setTitle(title);
    return button;
}

void style(ui::Button& button) {
    button.setCornerRadius(kCornerRadius);
    button.setClipsToBounds(true);
    button.setBackgroundColor(QNColor::buttonColor());
    button.setTitleColor(ui::Color::white());
}

}  // namespace PrimaryButton
