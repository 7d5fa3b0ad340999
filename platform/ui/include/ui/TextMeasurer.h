#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Font.h"
#include "ui/Geometry.h"
#include "ui/TextAttributes.h"

namespace ui {

// One line of a wrapped text: where it starts in the text and how long it is, in bytes. The
// blanks a line ends with are left out: they hang past the line's end. A line may start inside
// a word too wide for a whole line, where no break was allowed.
struct TextLine {
    size_t start = 0;
    size_t length = 0;
    bool startsInsideWord = false;
    size_t end() const { return start + length; }
    bool operator==(const TextLine&) const = default;
};

// How texts are measured and broken into lines. One process-wide measurer serves labels,
// buttons and fields: a simple deterministic one by default, Pango in the program (installed by
// the renderer), a FixedTextMeasurer in tests that check geometry.
//
// A subclass gives the width of a single line and the line height; breaking into lines and
// truncation are shared so that every measurer breaks at the same places: at '\n', and where
// Unicode's line breaking rules allow (text::LineBreaks: between words and ideographs, never
// before closing punctuation or after opening punctuation), within a word only when the word
// alone is too wide for a line.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Width of `text` set on one line (no breaking).
    virtual double lineWidth(const std::string& text, const Font& font) const = 0;
    virtual double lineHeight(const Font& font) const = 0;

    // The lines `text` wraps into within `maxWidth` (> 0): each paragraph on lines of its own,
    // an empty paragraph on an empty line, no line for an empty text. CharWrap breaks between
    // any two characters instead of between words.
    std::vector<TextLine> wrap(std::string_view text, const Font& font, double maxWidth,
                               LineBreakMode mode = LineBreakMode::WordWrap) const;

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
    // Changes whenever another measurer is installed: what was measured before may be stale.
    static uint64_t generation();

private:
    void wrapParagraph(std::string_view paragraph, size_t offset, const Font& font, double maxWidth,
                       LineBreakMode mode, std::vector<TextLine>& out) const;
    // `line` cut to fit `maxWidth` with "…" where `how` puts it, keeping as much as fits.
    std::string truncated(const std::string& line, const Font& font, double maxWidth,
                          LineBreakMode how) const;
};

}  // namespace ui
