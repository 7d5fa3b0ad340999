#pragma once

#include "ui/TextMeasurer.h"

namespace ui {

// The default measurer when no font engine is installed: a wide (CJK) character is one em,
// any other character 0.55 em, and a line 1.2 em high. Deterministic and font-free.
class SimpleTextMeasurer : public TextMeasurer {
public:
    double lineWidth(const std::string& text, const Font& font) const override;
    double lineHeight(const Font& font) const override;
};

}  // namespace ui
