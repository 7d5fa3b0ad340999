/*
 * Builds a tappable panel with a 30 by 30 picture at (20, 5) and a caption beside it.
 */
#include "core/widgets/MianCustomButton.h"

std::shared_ptr<MianCustomButton> MianCustomButton::create(ui::Rect frame) {
    auto button = std::make_shared<MianCustomButton>(frame);
    button->setUserInteractionEnabled(true);
    button->contentImageView = std::make_shared<ui::ImageView>(ui::Rect(20, 5, 30, 30));
    button->addSubview(button->contentImageView);
    // The caption starts 10 past the picture's right edge: maxX 50 gives x 60 and a width of the
    // frame width minus 60.
    double captionX = button->contentImageView->frame().maxX() + 10;
    button->contentLable =
        std::make_shared<ui::Label>(ui::Rect(captionX, 5, button->frame().width() - captionX, 30));
    button->contentLable->setAdjustsFontSizeToFitWidth(true);
    button->addSubview(button->contentLable);
    return button;
}
