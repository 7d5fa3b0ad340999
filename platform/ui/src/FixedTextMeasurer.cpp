/*
 * Width is Utf8::length of the text times advance_ times the font size. Line height is
 * lineSpacing_ times the font size.
 */
#include "ui/FixedTextMeasurer.h"

#include "ui/Utf8.h"

namespace ui {

double FixedTextMeasurer::lineWidth(const std::string& text, const Font& font) const {
    return static_cast<double>(Utf8::length(text)) * advance_ * font.size;
}

double FixedTextMeasurer::lineHeight(const Font& font) const {
    return lineSpacing_ * font.size;
}

}  // namespace ui
