#pragma once

#include <string>
#include <vector>

#include "ui/Color.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/TextAttributes.h"
#include "ui/TextInput.h"
#include "ui/TextViewDelegate.h"

namespace ui {

// A multi-line editable text, wrapped within its width. Editing goes through the
// first-responder slot as a field's does: a tap, or becomeFirstResponder, starts it (if the
// delegate agrees); key presses arrive through insertText, deleteBackward and pressReturn,
// which types a line break. The cursor is always at the end; when the text is taller than the
// view, its end is what shows while editing and its start otherwise. Views added to it (a
// placeholder label) are drawn over the text.
class TextView : public Control, public TextInput {
public:
    // The margins between the bounds and the text.
    static constexpr double kInsetTop = 8;
    static constexpr double kInsetSide = 5;

    TextView() = default;
    explicit TextView(Rect frame) : Control(frame) {}
    ~TextView() override;
    std::string typeName() const override { return "TextView"; }
    ViewDescription describe() const override;

    const std::string& text() const override { return text_; }
    // Sets the text as code does: no delegate question, no didChange.
    void setText(std::string text);
    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);

    // Not owned: whoever sets it clears it before it goes.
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

    // Where the text is drawn: the bounds within the insets.
    Rect textRect() const;
    // The lines the text wraps into within textRect's width, and those of them that show.
    std::vector<std::string> lines() const;
    std::vector<std::string> visibleLines() const;

    void didMoveToSuperview() override;

protected:
    void didTapInside(const Touch& touch) override;

private:
    bool replace(TextRange range, const std::string& replacement);
    void endEditingForced();

    std::string text_;
    Font font_ = Font::system(12);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool editable_ = true;
    TextViewDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

using TextViewPtr = std::shared_ptr<TextView>;

}  // namespace ui
