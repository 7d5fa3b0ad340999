/*
 * Builds the empty-state picture in two steps: create constructs the view, then lays out its
 * caption from the frame's height. A view made with the constructor alone has neither the image
 * nor the caption.
 */
#include "core/widgets/CustomBGImageView.h"

#include "core/language/Language.h"
#include "ui/Screen.h"

std::shared_ptr<CustomBGImageView> CustomBGImageView::create(ui::Rect frame) {
    auto view = std::make_shared<CustomBGImageView>(frame);
    view->initSubViews();
    return view;
}

void CustomBGImageView::initSubViews() {
    setImage(ui::Image::named("placeholder640"));
    double height = frame().height();
    tipsLabel_ =
        std::make_shared<ui::Label>(ui::Rect(0, height - 100, ui::Screen::main().width(), 30));
    tipsLabel_->setTextAlignment(ui::TextAlignment::Center);
    tipsLabel_->setFont(ui::Font::system(13));
    tipsLabel_->setText(Language::text(kTipsKey, ""));
    addSubview(tipsLabel_);
}
