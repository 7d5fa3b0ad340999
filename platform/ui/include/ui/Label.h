#pragma once

#include <string>
#include <vector>

#include "ui/Color.h"
#include "ui/Font.h"
#include "ui/TextAttributes.h"
#include "ui/View.h"

namespace ui {

// A text in one font and colour, wrapped and truncated by the current text measurer. With
// adjustsFontSizeToFitWidth a one-line label shrinks its font (down to minimumScaleFactor of
// the set size) until the text fits its width.
class Label : public View {
public:
    Label() = default;
    explicit Label(Rect frame) : View(frame) {}
    std::string typeName() const override { return "Label"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    // 0: as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreak_; }
    void setLineBreakMode(LineBreakMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor);

    // What the renderer draws: the font after shrinking, and the lines within the bounds.
    Font displayFont() const;
    std::vector<std::string> displayLines() const;
    // Where those lines are drawn, one box a line (as wide as the line measures, one line
    // height tall) in the label's bounds.
    std::vector<Rect> lineRects() const;

    // The text's size within `size.width` (0 or less: no limit) and numberOfLines.
    Size sizeThatFits(Size size) const override;

private:
    std::string text_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreak_ = LineBreakMode::TruncateTail;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace ui
