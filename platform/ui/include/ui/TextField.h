#pragma once

#include <optional>
#include <string>

#include "ui/Color.h"
#include "ui/Control.h"
#include "ui/Font.h"
#include "ui/TextAttributes.h"
#include "ui/TextFieldDelegate.h"
#include "ui/TextInput.h"

namespace ui {

enum class KeyboardType {
    Default,
    ASCIICapable,
    NumberPad,
    PhonePad,
    DecimalPad,
    EmailAddress,
    URL
};
enum class ReturnKeyType { Default, Go, Next, Done, Search, Send, Join };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class ViewMode { Never, WhileEditing, UnlessEditing, Always };

// A one-line editable text. Editing goes through the first-responder slot: a tap, or
// becomeFirstResponder, starts it (if the delegate agrees); key presses arrive through
// insertText, deleteBackward and pressReturn, each asking the delegate first. The cursor is
// always at the end of the text.
//
// The text keeps clear of the field's own edges: a border style pads it, and so does a border
// drawn on the field itself (the border's width and a little room), so neither the glyphs nor
// the caret touch the line around them.
class TextField : public Control, public TextInput {
public:
    TextField() = default;
    explicit TextField(Rect frame) : Control(frame) {}
    ~TextField() override;
    std::string typeName() const override { return "TextField"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    const std::string& text() const override { return text_; }
    // Sets the text as code does: no delegate question, no EditingChanged.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    // The placeholder's own font; the text's font until one is set.
    const Font& placeholderFont() const { return placeholderFont_ ? *placeholderFont_ : font_; }
    void setPlaceholderFont(Font font);
    const Font& font() const { return font_; }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    ViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ViewMode mode);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    void setLeftView(std::shared_ptr<View> view);
    void setLeftViewMode(ViewMode mode);

    // Held weakly (ui::WeakDelegate): a view or view controller that goes is dropped.
    TextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

    bool isEditing() const { return editing_; }
    bool isFirstResponder() const override;
    bool becomeFirstResponder();
    bool resignFirstResponder();

    // A key press typing `characters` (one delegate question for all of them). A field that
    // is not editing is focused first; answers whether the text changed.
    bool insertText(const std::string& characters) override;
    // Types `characters` one key press at a time; answers how many were accepted.
    size_t typeText(const std::string& characters) override;
    bool deleteBackward() override;
    // The return key: asks the delegate and, when it agrees, sends EditingDidEndOnExit.
    void pressReturn() override;
    // The clear button.
    bool clear();
    const std::string& markedText() const override { return marked_; }
    bool setMarkedText(const std::string& composed) override;

    // What the renderer draws: the text, dots for secure entry, or the placeholder (grey)
    // when there is neither text nor marked text; the marked text (dots for secure entry)
    // follows, underlined.
    std::string displayText() const;
    std::string displayMarkedText() const;
    bool isShowingPlaceholder() const { return text_.empty() && marked_.empty(); }
    bool isClearButtonShown() const;
    // Where the text is drawn within the bounds: inside the padding, after the left view and
    // before the clear button.
    Rect textRect() const;
    // The font the shown text is drawn in (the placeholder's while it shows).
    const Font& displayFont() const { return isShowingPlaceholder() ? placeholderFont() : font_; }
    // Where a shown text `width` points wide starts, and where the caret stands, within
    // textRect(): by the alignment, and while editing the end of a text too long for the field
    // shows with room for the caret after it.
    struct TextPlacement {
        double x = 0;
        double caretX = 0;
    };
    TextPlacement placeText(double width) const;
    static constexpr double kCaretWidth = 2;

    void layoutSubviews() override;
    void didMoveToSuperview() override;

protected:
    void didTapInside(const Touch& touch) override;

private:
    // Keeps the first `keptBytes` of the text (`keptLength` characters) and types `replacement`
    // after them, when the delegate agrees.
    bool changeEnd(size_t keptBytes, size_t keptLength, const std::string& replacement);
    void endEditingForced();
    // Sets what is marked, keeping the text as it is.
    void mark(std::string composed);

    std::string text_;
    size_t length_ = 0;  // characters in text_, kept as it changes
    std::string marked_;
    std::string placeholder_;
    std::optional<Font> placeholderFont_;
    Font font_ = Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    ViewMode clearButtonMode_ = ViewMode::Never;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    std::shared_ptr<View> leftView_;
    ViewMode leftViewMode_ = ViewMode::Never;
    WeakDelegate<TextFieldDelegate> delegate_;
    bool editing_ = false;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace ui
