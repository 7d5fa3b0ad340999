#pragma once

#include <memory>

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// A square amenity tile: its icon over its caption, grey while pressed.
class MainFiveTFacilitiesButton : public ui::Button {
public:
    explicit MainFiveTFacilitiesButton(ui::Rect frame) : ui::Button(frame) {}
    static std::shared_ptr<MainFiveTFacilitiesButton> create(ui::Rect frame);
    // Read as its caption: the button's own title is empty.
    ui::ViewDescription describe() const override;

    std::shared_ptr<ui::ImageView> contentImageView;
    std::shared_ptr<ui::Label> contentLable;
};
