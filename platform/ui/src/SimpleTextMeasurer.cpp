/*
 * Estimates text width without glyph metrics: a wide character counts as the full font size and
 * any other as 0.55 of it. A line is 1.2 sizes tall.
 */
#include "ui/SimpleTextMeasurer.h"

#include "ui/Utf8.h"

namespace ui {

double SimpleTextMeasurer::lineWidth(const std::string& text, const Font& font) const {
    double width = 0;
    for (auto c : Utf8::characters(text)) {
        width += Utf8::isWide(Utf8::decode(c)) ? font.size : 0.55 * font.size;
    }
    return width;
}

double SimpleTextMeasurer::lineHeight(const Font& font) const {
    return 1.2 * font.size;
}

}  // namespace ui
