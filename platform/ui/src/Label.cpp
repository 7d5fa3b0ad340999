/*
 * A text view whose setters each mark it for redisplay. Drawing goes through the current text
 * measurer. displayFont() may shrink a one-line text to fit the width. displayLines() breaks the
 * text under both the line limit and the height, and lineRects() places the measured lines by
 * alignment. sizeThatFits() measures with the set font, never the shrunken one. layoutType()
 * exposes the same settings to layout files.
 */
#include "ui/Label.h"

#include <algorithm>
#include <cmath>

#include "ui/LayoutProperty.h"
#include "ui/TextLines.h"
#include "ui/TextMeasurer.h"

namespace ui {

void Label::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    setNeedsDisplay();
}

void Label::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void Label::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0, which displayLines treats as no line limit.
    numberOfLines_ = std::max(0, lines);
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreak_ = mode;
    setNeedsDisplay();
}

void Label::setAdjustsFontSizeToFitWidth(bool adjusts) {
    adjustsFontSize_ = adjusts;
    setNeedsDisplay();
}

void Label::setMinimumScaleFactor(double factor) {
    minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
    setNeedsDisplay();
}

Font Label::displayFont() const {
    double width = bounds().width();
    // Shrinking applies only to one-line labels that have both a width and some text.
    if (!adjustsFontSize_ || numberOfLines_ != 1 || width <= 0 || text_.empty()) return font_;
    const auto& measurer = TextMeasurer::current();
    double natural = measurer.lineWidth(text_, font_);
    if (natural <= width) return font_;
    // A floor keeps a text from vanishing when no minimum is set.
    double smallest = std::max(font_.size * minimumScaleFactor_, 1.0);
    // The first guess scales linearly. A 20-point text measuring 300 wide in 200 of width starts
    // at 13.33 points, and never goes below the floor.
    double size = std::max(smallest, font_.size * width / natural);
    // Font engines need not scale linearly: step down until it fits.
    while (size > smallest && measurer.lineWidth(text_, font_.withSize(size)) > width + 1e-9) {
        // It steps down by half points and never below the floor. The loop stops at the floor even
        // if the text still overflows.
        size = std::max(smallest, size - 0.5);
    }
    return font_.withSize(size);
}

std::vector<std::string> Label::displayLines() const {
    const auto& measurer = TextMeasurer::current();
    Font font = displayFont();
    int maxLines = numberOfLines_;
    double height = bounds().height();
    if (height > 0) {
        int fitting =
            std::max(1, static_cast<int>(std::floor(height / measurer.lineHeight(font) + 1e-9)));
        if (maxLines == 0 || fitting < maxLines) maxLines = fitting;
    }
    return measurer.lines(text_, font, bounds().width(), maxLines, lineBreak_);
}

std::vector<Rect> Label::lineRects() const {
    if (text_.empty()) return {};
    const auto& measurer = TextMeasurer::current();
    Font font = displayFont();
    std::vector<double> widths;
    for (const auto& line : displayLines()) widths.push_back(measurer.lineWidth(line, font));
    // Widths are measured with the display font, so the rects match what is drawn.
    return placeLines(widths, measurer.lineHeight(font), alignment_, bounds());
}

Size Label::sizeThatFits(Size size) const {
    const auto& measurer = TextMeasurer::current();
    // One line is measured at width 0 with the label's own break mode. Otherwise the given width
    // is passed (0 if not positive), and the text wraps by character only in CharWrap mode and by
    // word in every other mode, truncating ones included.
    if (numberOfLines_ == 1) return measurer.measure(text_, font_, 0, 1, lineBreak_);
    return measurer.measure(
        text_, font_, size.width > 0 ? size.width : 0, numberOfLines_,
        lineBreak_ == LineBreakMode::CharWrap ? LineBreakMode::CharWrap : LineBreakMode::WordWrap);
}

ViewDescription Label::describe() const {
    // An empty label reports no kind or text but keeps its tap. Its subviews are skipped either
    // way.
    if (text().empty())
        return {.inside = ViewDescription::Inside::Skip, .tap = tapOfCaption(*this)};
    return {.kind = ViewKind::Label,
            .text = text(),
            .readable = {text()},
            .inside = ViewDescription::Inside::Skip,
            .tap = tapOfCaption(*this)};
}

LayoutType Label::layoutType() {
    using namespace LayoutProperty;
    return {.name = "Label",
            .base = "View",
            .maker = [] { return View::make<Label>(); },
            .properties = {
                {"text", property<Label>(kText, "a text",
                                         [](Label& v, std::string t) { v.setText(std::move(t)); })},
                {"font", property<Label>(kFont, kFontKind,
                                         [](Label& v, Font t) { v.setFont(std::move(t)); })},
                {"textColor",
                 property<Label>(kColor, kColorKind, [](Label& v, Color c) { v.setTextColor(c); })},
                {"textAlignment",
                 property<Label>(kAlignment, kAlignmentKind,
                                 [](Label& v, TextAlignment a) { v.setTextAlignment(a); })},
                {"numberOfLines", property<Label>(kInteger, "a whole number",
                                                  [](Label& v, int n) { v.setNumberOfLines(n); })},
                {"lineBreakMode",
                 property<Label>(kLineBreak,
                                 "a line break mode (\"wordWrap\", \"charWrap\", \"clip\", "
                                 "\"truncateHead\", \"truncateTail\", \"truncateMiddle\")",
                                 [](Label& v, LineBreakMode m) { v.setLineBreakMode(m); })},
                {"adjustsFontSizeToFitWidth",
                 property<Label>(kBool, "true or false",
                                 [](Label& v, bool b) { v.setAdjustsFontSizeToFitWidth(b); })},
                {"minimumScaleFactor",
                 property<Label>(kNumber, "a number",
                                 [](Label& v, double s) { v.setMinimumScaleFactor(s); })},
            }};
}

}  // namespace ui
