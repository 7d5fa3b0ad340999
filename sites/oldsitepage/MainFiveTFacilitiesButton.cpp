/*
 * Builds an amenity tile: an icon half the frame's width, centred and lifted 20 above centre, a
 * centred 13-point caption under it, and a background image for the highlighted state. describe
 * reports the caption as the tile's text.
 */
#include "sites/oldsitepage/MainFiveTFacilitiesButton.h"

std::shared_ptr<MainFiveTFacilitiesButton> MainFiveTFacilitiesButton::create(ui::Rect frame) {
    auto tile = std::make_shared<MainFiveTFacilitiesButton>(frame);
    double w = frame.width();
    // With frame width 160: s is 80, the icon sits at (40, 20), and the caption starts at y 100.
    double s = static_cast<float>(w / 2);
    // The icon's top is worked out from the width too.
    tile->contentImageView =
        std::make_shared<ui::ImageView>(ui::Rect(w / 2 - s / 2, w / 2 - s / 2 - 20, s, s));
    tile->addSubview(tile->contentImageView);
    tile->contentLable = std::make_shared<ui::Label>(
        ui::Rect(w / 2 - s / 2, tile->contentImageView->frame().maxY(), s, 40));
    tile->contentLable->setFont(ui::Font::system(13));
    tile->contentLable->setTextAlignment(ui::TextAlignment::Center);
    tile->addSubview(tile->contentLable);
    tile->setBackgroundImage(ui::Image::named("image_background_image~iphone"),
                             ui::ControlState::Highlighted);
    return tile;
}

ui::ViewDescription MainFiveTFacilitiesButton::describe() const {
    auto description = ui::Button::describe();
    // Without a caption label, the button's own description is returned unchanged.
    if (contentLable) {
        description.text = contentLable->text();
        description.readable = {contentLable->text()};
    }
    return description;
}
