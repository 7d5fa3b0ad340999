#pragma once

#include <memory>

#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"

// A button with a 30 pt picture on the left and a caption that shrinks to fit beside it. The
// caller sets image, text, tag and action. Make it with create: the parts join the button once
// it is held by a shared_ptr.
class MianCustomButton : public ui::Button {
public:
    explicit MianCustomButton(ui::Rect frame) : ui::Button(frame) {}
    static std::shared_ptr<MianCustomButton> create(ui::Rect frame);

    std::shared_ptr<ui::ImageView> contentImageView;
    std::shared_ptr<ui::Label> contentLable;
};
