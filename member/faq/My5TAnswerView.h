#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

// The answer as a bubble on the right, its mark after it.
class My5TAnswerView : public ui::View {
public:
    static std::shared_ptr<My5TAnswerView> make(ui::Rect frame);
    explicit My5TAnswerView(ui::Rect frame) : ui::View(frame) {}

    void setContentWithString(const std::string& text);

    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::ImageView> answerImageView;
    std::shared_ptr<ui::Label> answerLable;
};
