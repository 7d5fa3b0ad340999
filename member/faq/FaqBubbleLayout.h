#pragma once

#include <string>

#include "ui/Geometry.h"

// Where the FAQ page puts a question and its answer: each text is measured in the 12 pt system
// font within the screen width less 50, and its bubble grows to the text's height. The page
// scrolls when the two are taller than it.
struct FaqBubbleLayout {
    static constexpr double kFontSize = 12;

    ui::Size questionText;
    ui::Size answerText;
    ui::Rect questionView;
    ui::Rect answerView;
    // The height the page's content needs.
    double contentHeight = 0;

    static FaqBubbleLayout make(const std::string& question, const std::string& answer,
                                double screenWidth);
    static ui::Size measure(const std::string& text, double screenWidth);
};
