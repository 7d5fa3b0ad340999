#pragma once

#include <memory>
#include <string>

#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/View.h"

// The question as a bubble on the left, its mark before it.
class My5TQuestionView : public ui::View {
public:
    static std::shared_ptr<My5TQuestionView> make(ui::Rect frame);
    explicit My5TQuestionView(ui::Rect frame) : ui::View(frame) {}

    void setContentWithString(const std::string& text);

    std::shared_ptr<ui::ImageView> iconView;
    std::shared_ptr<ui::ImageView> questionImageView;
    std::shared_ptr<ui::Label> questionLable;
    std::string questionString;
};
