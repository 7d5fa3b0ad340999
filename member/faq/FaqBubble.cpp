/*
 * Makes the two bubble parts with empty frames; each bubble view sizes them later in
 * setContentWithString. The label uses FaqBubbleLayout's font size, so its text draws at the size
 * it was measured with.
 */
#include "member/faq/FaqBubble.h"

#include "member/faq/FaqBubbleLayout.h"

namespace FaqBubble {

std::shared_ptr<ui::ImageView> makeBubble(ui::Color fill, ui::Color edge) {
    auto bubble = std::make_shared<ui::ImageView>(ui::Rect());
    bubble->setBackgroundColor(fill);
    bubble->setBorder(1, edge);
    bubble->setCornerRadius(8);
    return bubble;
}

std::shared_ptr<ui::Label> makeLabel() {
    auto label = std::make_shared<ui::Label>(ui::Rect());
    // Zero lines lets the label wrap over as many lines as its measured height holds.
    label->setNumberOfLines(0);
    label->setFont(ui::Font::system(FaqBubbleLayout::kFontSize));
    return label;
}

}  // namespace FaqBubble
