#pragma once

#include "ui/TextMeasurer.h"

namespace ui {

// A measurer for tests: every character, wide or not, is `advance` em wide and a line is
// `lineSpacing` em high, so a test can work its numbers out by hand (defaults: a 20 pt font
// gives 10 pt per character and 20 pt per line).
class FixedTextMeasurer : public TextMeasurer {
public:
    explicit FixedTextMeasurer(double advance = 0.5, double lineSpacing = 1.0)
        : advance_(advance), lineSpacing_(lineSpacing) {}
    double lineWidth(const std::string& text, const Font& font) const override;
    double lineHeight(const Font& font) const override;

private:
    double advance_;
    double lineSpacing_;
};

}  // namespace ui
