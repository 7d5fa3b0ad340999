/*
 * Builds the question bubble view. make puts the mark at the left and adds an empty bubble and
 * label, and setContentWithString then sizes both to the measured text.
 */
#include "member/faq/My5TQuestionView.h"

#include "member/faq/FaqBubble.h"
#include "member/faq/FaqBubbleLayout.h"
#include "ui/Image.h"
#include "ui/Screen.h"

std::shared_ptr<My5TQuestionView> My5TQuestionView::make(ui::Rect frame) {
    auto view = std::make_shared<My5TQuestionView>(frame);
    view->setUserInteractionEnabled(true);
    auto icon = ui::Image::named("icon_changjianwenti_question~iphone");
    ui::Size size = icon ? icon->size() : ui::Size{};
    // The mark keeps its image's size; a missing image leaves it zero-sized, and the bubble still
    // starts at 33.
    view->iconView = std::make_shared<ui::ImageView>(ui::Rect(5, 15, size.width, size.height));
    view->iconView->setImage(icon);
    view->questionImageView =
        FaqBubble::makeBubble(ui::Color::white(), ui::Color::rgb(194, 194, 194));
    view->questionLable = FaqBubble::makeLabel();
    view->addSubview(view->iconView);
    view->addSubview(view->questionImageView);
    view->addSubview(view->questionLable);
    return view;
}

void My5TQuestionView::setContentWithString(const std::string& text) {
    double w = ui::Screen::main().width();
    ui::Size size = FaqBubbleLayout::measure(text, w);
    // Example: on a 320-wide screen the bubble runs from 33 to 315; the label starts 7 inside it
    // and 5 below its top, wrapped at 270, and the bubble reaches 5 below the text.
    questionImageView->setFrame({33, 5, w - 38, size.height + 10});
    questionLable->setFrame({40, 10, size.width, size.height});
    questionLable->setText(text);
}
