#pragma once

#include <string>
#include <vector>

#include "ui/Color.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/TextAttributes.h"
#include "ui/TextInput.h"
#include "ui/TextViewDelegate.h"
#include "ui/WrappedText.h"

namespace ui {

// A multi-line editable text, wrapped within its width. Editing goes through the
// first-responder slot as a field's does: a tap, or becomeFirstResponder, starts it (if the
// delegate agrees); key presses arrive through insertText, deleteBackward and pressReturn,
// which types a line break. The cursor is always at the end; when the text is taller than the
// view, its end is what shows while editing and its start otherwise. Views added to it (a
// placeholder label) are drawn over the text.
//
// A key press costs time in proportion to what it types and to the last lines, not to the
// whole text: the text's length is kept as it changes and its lines are wrapped again only
// around the change (WrappedText), so typing a long text stays linear.
class TextView : public Control, public TextInput {
public:
    // The margins between the bounds and the text.
    static constexpr double kInsetTop = 8;
    static constexpr double kInsetSide = 5;

    TextView() = default;
    explicit TextView(Rect frame) : Control(frame) {}
    ~TextView() override;
    std::string typeName() const override { return "TextView"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    const std::string& text() const override { return text_; }
    // Sets the text as code does: no delegate question, no didChange. Marked text goes.
    void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);

    // Held weakly (ui::WeakDelegate): a view or view controller that goes is dropped.
    TextViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TextViewDelegate* delegate) { delegate_ = delegate; }

    bool isEditing() const { return editing_; }
    bool isFirstResponder() const override;
    bool becomeFirstResponder();
    bool resignFirstResponder();

    bool insertText(const std::string& characters) override;
    size_t typeText(const std::string& characters) override;
    bool deleteBackward() override;
    void pressReturn() override;
    const std::string& markedText() const override { return marked_; }
    bool setMarkedText(const std::string& composed) override;

    // Where the text is drawn: the bounds within the insets.
    Rect textRect() const;
    // The lines the text (and the marked text after it) wraps into within textRect's width,
    // and those of them that show.
    std::vector<std::string> lines() const;
    std::vector<std::string> visibleLines() const;

    // A line that shows, as it is drawn: its text, its line box's top left, and where the
    // marked text in it runs (left to right; equal when it has none).
    struct LineInSight {
        std::string text;
        Point origin;
        double markedLeft = 0;
        double markedRight = 0;
        bool operator==(const LineInSight&) const = default;
    };
    std::vector<LineInSight> linesInSight() const;
    // The cursor while editing, after the last character shown (empty when not editing).
    Rect caretRect() const;

    void didMoveToSuperview() override;

protected:
    void didTapInside(const Touch& touch) override;

private:
    // Keeps the first `keptBytes` of the text (`keptLength` characters) and types `typed` after
    // them, when the delegate agrees.
    bool changeEnd(size_t keptBytes, size_t keptLength, const std::string& typed);
    // Sets what is marked, keeping the text as it is.
    void mark(std::string composed);
    void endEditingForced();
    const std::vector<TextLine>& wrapped() const;
    // The lines that show (all of them when they fit), as a range of wrapped().
    std::pair<size_t, size_t> linesShown() const;
    double lineLeft(const std::string& line) const;

    std::string text_;
    size_t length_ = 0;  // characters in text_, kept as it changes
    std::string marked_;
    std::string shown_;  // text_ then marked_: what is wrapped and drawn
    mutable WrappedText wrapped_;
    Font font_ = Font::system(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
    WeakDelegate<TextViewDelegate> delegate_;
    bool editing_ = false;
};

using TextViewPtr = std::shared_ptr<TextView>;

}  // namespace ui
