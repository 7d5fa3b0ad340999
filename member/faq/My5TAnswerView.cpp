/*
 * Builds the answer bubble view. make puts the mark at the right edge and adds an empty bubble and
 * label, and setContentWithString then sizes both to the measured text.
 */
#include "member/faq/My5TAnswerView.h"

#include "core/util/QNColor.h"
#include "member/faq/FaqBubble.h"
#include "member/faq/FaqBubbleLayout.h"
#include "ui/Image.h"
#include "ui/Screen.h"

std::shared_ptr<My5TAnswerView> My5TAnswerView::make(ui::Rect frame) {
    auto view = std::make_shared<My5TAnswerView>(frame);
    view->setUserInteractionEnabled(true);
    double w = ui::Screen::main().width();
    auto icon = ui::Image::named("icon__changjianwenti_answer~iphone");
    ui::Size size = icon ? icon->size() : ui::Size{};
    view->iconView =
        std::make_shared<ui::ImageView>(ui::Rect(w - 5 - size.width, 15, size.width, size.height));
    view->iconView->setImage(icon);
    view->answerImageView =
        FaqBubble::makeBubble(ui::Color::rgb(253, 240, 235), QNColor::themeColor());
    view->answerLable = FaqBubble::makeLabel();
    view->addSubview(view->iconView);
    view->addSubview(view->answerImageView);
    view->addSubview(view->answerLable);
    return view;
}

void My5TAnswerView::setContentWithString(const std::string& text) {
    double w = ui::Screen::main().width();
    ui::Size size = FaqBubbleLayout::measure(text, w);
    // Example: on a 320-wide screen the bubble runs from 5 to 285 and reaches 5 below the text;
    // the label sits 5 inside its left and top, wrapped at 270.
    answerImageView->setFrame({5, 5, w - 40, size.height + 10});
    answerLable->setFrame({10, 10, size.width, size.height});
    answerLable->setText(text);
}
