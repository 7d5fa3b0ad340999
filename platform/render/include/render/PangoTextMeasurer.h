#pragma once

#include <memory>
#include <string>

#include "ui/TextMeasurer.h"

namespace render {

// Measures texts with Pango in the CJK face the renderer draws with ("Noto Sans CJK SC",
// sizes in points, every family mapped to it), so that what labels lay out is what is drawn.
// Breaking into lines, line counts and truncation are the toolkit's shared rules on top of
// these widths. A line is 1.2 em high, the spacing the screens' frames were laid out for.
// Main thread only.
class PangoTextMeasurer : public ui::TextMeasurer {
public:
    static constexpr const char* kFontFamily = "Noto Sans CJK SC";

    double lineWidth(const std::string& text, const ui::Font& font) const override;
    double lineHeight(const ui::Font& font) const override;

    // The process-wide measurer (made on first use).
    static std::shared_ptr<PangoTextMeasurer> shared();
    // Makes it the toolkit's current measurer; the program does so at start. Tests of screens
    // keep the simple measurer.
    static void install();
};

}  // namespace render
