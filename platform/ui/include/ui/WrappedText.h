#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ui/Font.h"
#include "ui/TextMeasurer.h"

namespace ui {

// The lines of an edited text, kept wrapped while it changes. After a change only the lines
// from a few before it on are wrapped again: a key press at the end of a long text costs what
// its last lines cost, not what the whole text costs, so typing stays linear. The lines are
// those the current measurer's wrap gives for the whole text; another font, width or measurer
// wraps the whole text again.
class WrappedText {
public:
    // The text changed from byte `from` on; everything before it is as it was.
    void changedFrom(size_t from);
    // The lines of `text`, the text as it is since the last change.
    const std::vector<TextLine>& lines(std::string_view text, const Font& font, double width);

private:
    // A break depends on a few characters around it, and where a line ends on the first word
    // of the next: the line a change falls in is wrapped again with this many before it.
    static constexpr size_t kLinesBeforeChange = 3;

    std::vector<TextLine> lines_;
    Font font_;
    double width_ = -1;
    uint64_t measurer_ = 0;
    bool stale_ = true;
    size_t changedFrom_ = 0;
};

}  // namespace ui
