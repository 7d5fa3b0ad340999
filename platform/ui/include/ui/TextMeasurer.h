#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/TextAttributes.h"

namespace ui {

// How texts are measured and broken into lines. One process-wide measurer serves labels,
// buttons and fields: a simple deterministic one by default, Pango in the program (installed by
// the renderer), a FixedTextMeasurer in tests that check geometry.
//
// A subclass gives the width of a single line and the line height; breaking into lines and
// truncation are shared so that every measurer breaks the same way: at spaces, after any
// wide (CJK) character, within a word only when the word alone is too wide, and at '\n'.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Width of `text` set on one line (no breaking).
    virtual double lineWidth(const std::string& text, const Font& font) const = 0;
    virtual double lineHeight(const Font& font) const = 0;

    // The lines `text` is drawn in within `maxWidth` (0: no limit) and at most `maxLines` lines
    // (0: no limit). With truncation the last line shown ends (or starts) with "…".
    virtual std::vector<std::string> lines(const std::string& text, const Font& font,
                                           double maxWidth = 0, int maxLines = 0,
                                           LineBreakMode mode = LineBreakMode::WordWrap) const;

    // The size those lines take: the widest line by the number of lines (an empty text: 0 x 0).
    virtual Size measure(const std::string& text, const Font& font, double maxWidth = 0,
                         int maxLines = 0, LineBreakMode mode = LineBreakMode::WordWrap) const;

    // The process-wide measurer (main thread). Installing null restores the default one.
    static const TextMeasurer& current();
    static std::shared_ptr<TextMeasurer> currentShared();
    static void setCurrent(std::shared_ptr<TextMeasurer> measurer);
};

}  // namespace ui
