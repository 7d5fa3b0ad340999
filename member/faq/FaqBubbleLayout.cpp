/*
 * Measures the question and the answer and stacks their views, the answer 10 below the question,
 * so the detail page gets each frame and its scroll height from one place.
 */
#include "member/faq/FaqBubbleLayout.h"

#include "ui/Font.h"
#include "ui/TextMeasurer.h"

ui::Size FaqBubbleLayout::measure(const std::string& text, double screenWidth) {
    // Example: on a 320-wide screen the text wraps at 270.
    return ui::TextMeasurer::current().measure(text, ui::Font::system(kFontSize), screenWidth - 50);
}

FaqBubbleLayout FaqBubbleLayout::make(const std::string& question, const std::string& answer,
                                      double screenWidth) {
    FaqBubbleLayout layout;
    layout.questionText = measure(question, screenWidth);
    layout.answerText = measure(answer, screenWidth);
    // 5 + 10 + 5 around the question, 5 + 10 + 10 around the answer.
    layout.questionView = {0, 0, screenWidth, layout.questionText.height + 20};
    layout.answerView = {0, layout.questionView.maxY() + 10, screenWidth,
                         layout.answerText.height + 25};
    layout.contentHeight = layout.answerView.maxY();
    return layout;
}
