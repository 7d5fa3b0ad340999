#include "ui/WrappedText.h"

#include <algorithm>

namespace ui {

void WrappedText::changedFrom(size_t from) {
    changedFrom_ = stale_ ? std::min(changedFrom_, from) : from;
    stale_ = true;
}

const std::vector<TextLine>& WrappedText::lines(std::string_view text, const Font& font,
                                                double width) {
    uint64_t generation = TextMeasurer::generation();
    if (font != font_ || width != width_ || generation != measurer_) {
        font_ = font;
        width_ = width;
        measurer_ = generation;
        changedFrom(0);
    }
    if (!stale_) return lines_;
    stale_ = false;
    // The line the change falls in (the last that starts before it) and a few before that.
    auto after = std::lower_bound(lines_.begin(), lines_.end(), changedFrom_,
                                  [](const TextLine& line, size_t at) { return line.start < at; });
    size_t changed = static_cast<size_t>(after - lines_.begin());
    size_t keep = changed > kLinesBeforeChange + 1 ? changed - kLinesBeforeChange - 1 : 0;
    // Wrapping starts again where a break was allowed, never inside a word cut to fit.
    while (keep > 0 && lines_[keep].startsInsideWord) --keep;
    size_t restart = keep > 0 ? lines_[keep].start : 0;
    lines_.resize(keep);
    const auto& measurer = TextMeasurer::current();
    for (TextLine line : measurer.wrap(text.substr(restart), font, width)) {
        line.start += restart;
        lines_.push_back(line);
    }
    return lines_;
}

}  // namespace ui
