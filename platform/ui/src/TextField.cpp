/*
 * Implements a single-line editable text control. The text is kept as UTF-8 bytes with a cached
 * character count, and a separate composed (marked) text is shown while an input method is
 * composing. Editing starts through becomeFirstResponder, which registers the field with
 * FirstResponder, and ends through resignFirstResponder or endEditingForced. Typing and deleting
 * start editing if needed and go through changeEnd, which, like clear, asks the delegate and sends
 * EditingChanged. textRect and placeText work out where the text and caret go from the border, the
 * left view and the clear button.
 */
#include "ui/TextField.h"

#include <algorithm>

#include "ui/FirstResponder.h"
#include "ui/GestureRecognizer.h"
#include "ui/LayoutProperty.h"
#include "ui/Utf8.h"

namespace ui {

namespace {
constexpr double kClearButtonWidth = 30;
constexpr double kRoundedPadding = 7;
// Room between a border drawn on the field itself and the text.
constexpr double kBorderPadding = 5;

// Decides whether something with the given ViewMode is visible, given whether the field is
// editing.
bool shownIn(ViewMode mode, bool editing) {
    switch (mode) {
        case ViewMode::Never:
            return false;
        case ViewMode::WhileEditing:
            return editing;
        case ViewMode::UnlessEditing:
            return !editing;
        case ViewMode::Always:
            return true;
    }
    return false;
}
}  // namespace

// The field tells FirstResponder it is going away as it is destroyed.
TextField::~TextField() {
    FirstResponder::release(*this);
}

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // length_ caches the character count, so secure display and deletion need not rescan the text.
    length_ = Utf8::length(text_);
    // Setting the text drops any composition in progress. setText sends no EditingChanged; only
    // edits made through typing, deleting or clearing send it.
    mark("");
    setNeedsDisplay();
}

void TextField::setPlaceholder(std::string placeholder) {
    placeholder_ = std::move(placeholder);
    setNeedsDisplay();
}

void TextField::setPlaceholderFont(Font font) {
    placeholderFont_ = std::move(font);
    setNeedsDisplay();
}

void TextField::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void TextField::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextField::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextField::setSecureTextEntry(bool secure) {
    secure_ = secure;
    setNeedsDisplay();
}

void TextField::setClearButtonMode(ViewMode mode) {
    clearButtonMode_ = mode;
    setNeedsDisplay();
}

void TextField::setBorderStyle(TextBorderStyle style) {
    borderStyle_ = style;
    setNeedsDisplay();
}

void TextField::setLeftView(std::shared_ptr<View> view) {
    if (leftView_) leftView_->removeFromSuperview();
    leftView_ = std::move(view);
    // The left view is a subview of the field; layoutSubviews positions it and hides it according
    // to its mode.
    if (leftView_) addSubview(leftView_);
    setNeedsLayout();
}

void TextField::setLeftViewMode(ViewMode mode) {
    leftViewMode_ = mode;
    setNeedsLayout();
}

bool TextField::isFirstResponder() const {
    return FirstResponder::isCurrent(*this);
}

bool TextField::becomeFirstResponder() {
    if (!isEnabled()) return false;
    if (isFirstResponder()) return true;
    // A field that is not owned by a shared_ptr cannot become first responder.
    auto self = std::static_pointer_cast<TextField>(weak_from_this().lock());
    if (!self) return false;
    // The delegate is asked before the current field is asked to resign, so a veto leaves the
    // keyboard where it was.
    if (delegate_ && !delegate_->shouldBeginEditing(*this)) return false;
    // The field that has the keyboard may refuse to give it up.
    if (!FirstResponder::resignCurrent()) return false;
    std::weak_ptr<TextField> weak = self;
    // Both callbacks hold weak references, so FirstResponder does not keep the field alive through
    // them. The first asks the field to resign and counts a field that is gone as resigned; the
    // second ends editing with no delegate veto.
    FirstResponder::take(
        self,
        [weak] {
            auto field = weak.lock();
            return field ? field->resignFirstResponder() : true;
        },
        [weak] {
            if (auto field = weak.lock()) field->endEditingForced();
        });
    editing_ = true;
    setNeedsLayout();
    setNeedsDisplay();
    if (delegate_) delegate_->didBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    return true;
}

bool TextField::resignFirstResponder() {
    // A field that is not first responder has nothing to give up and reports success.
    if (!isFirstResponder()) return true;
    if (delegate_ && !delegate_->shouldEndEditing(*this)) return false;
    endEditingForced();
    return true;
}

void TextField::endEditingForced() {
    // A strong reference is held so that delegate callbacks and actions that drop the field cannot
    // destroy it mid-call. FirstResponder is released before the editing check, so a field that is
    // registered but not editing is still released.
    auto keep = weak_from_this().lock();
    FirstResponder::release(*this);
    if (!editing_) return;
    editing_ = false;
    mark("");
    setNeedsLayout();
    setNeedsDisplay();
    if (delegate_) delegate_->didEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
}

// Key presses only ever change the end of the text (the cursor stays there), so each one
// costs time in proportion to what it types, not to the text: typing stays linear however
// long the field grows.
bool TextField::changeEnd(size_t keptBytes, size_t keptLength, const std::string& replacement) {
    // The range counts characters: everything from keptLength to the end is replaced. Deleting the
    // last character of "abc" gives keptBytes 2, keptLength 2 and range {2, 1}.
    TextRange range{keptLength, length_ - keptLength};
    if (delegate_ && !delegate_->shouldChangeCharactersInRange(*this, range, replacement)) {
        return false;
    }
    // keptBytes must fall on a character boundary; callers pass either the full size or
    // lastCharacterStart.
    text_.resize(keptBytes);
    length_ = Utf8::lengthAfterAppending(text_, keptLength, replacement);
    text_ += replacement;
    setNeedsDisplay();
    sendActions(ControlEvent::EditingChanged);
    return true;
}

bool TextField::insertText(const std::string& characters) {
    if (!isEnabled() || characters.empty()) return false;
    // Typing into a field that is not editing first tries to take the keyboard; if that fails, the
    // input is dropped.
    if (!editing_ && !becomeFirstResponder()) return false;
    // Typing commits what was being composed: the typed text takes its place.
    mark("");
    return changeEnd(text_.size(), length_, characters);
}

void TextField::mark(std::string composed) {
    if (composed == marked_) return;
    marked_ = std::move(composed);
    setNeedsDisplay();
}

bool TextField::setMarkedText(const std::string& composed) {
    if (!isEnabled()) return false;
    if (!editing_ && !becomeFirstResponder()) return false;
    // Repeating the same composition sends no EditingChanged.
    if (composed == marked_) return true;
    auto keep = weak_from_this().lock();
    mark(composed);
    sendActions(ControlEvent::EditingChanged);
    return true;
}

// Inserts one character at a time so the delegate can refuse each one separately. The result is
// how many were accepted, for example 2 for "abc" when the delegate vetoes "b".
size_t TextField::typeText(const std::string& characters) {
    size_t accepted = 0;
    for (auto c : Utf8::characters(characters)) {
        if (insertText(std::string(c))) ++accepted;
    }
    return accepted;
}

bool TextField::deleteBackward() {
    if (!isEnabled()) return false;
    // Backspace during composition trims the composition, not the text.
    if (!marked_.empty())
        return setMarkedText(marked_.substr(0, Utf8::lastCharacterStart(marked_)));
    if (text_.empty()) return false;
    if (!editing_ && !becomeFirstResponder()) return false;
    return changeEnd(Utf8::lastCharacterStart(text_), length_ - 1, "");
}

void TextField::pressReturn() {
    if (!editing_) return;
    auto keep = weak_from_this().lock();
    if (!marked_.empty()) {
        // The return key takes a composition as it stands, and only that.
        std::string typed = marked_;
        // A copy is passed because insertText clears marked_ through mark("") before it uses its
        // argument, and a reference to marked_ would then be empty.
        insertText(typed);
        return;
    }
    if (delegate_ && !delegate_->shouldReturn(*this)) return;
    // As on the phone: the keyboard goes by itself only when someone listens for this event.
    bool listened = hasActions(ControlEvent::EditingDidEndOnExit);
    // Listeners are checked before sending, so an action that adds or removes listeners does not
    // change whether the field resigns.
    sendActions(ControlEvent::EditingDidEndOnExit);
    if (listened) resignFirstResponder();
}

bool TextField::clear() {
    // Clearing empty text returns false without asking the delegate.
    if (text_.empty()) return false;
    if (delegate_ && !delegate_->shouldClear(*this)) return false;
    text_.clear();
    length_ = 0;
    mark("");
    setNeedsDisplay();
    sendActions(ControlEvent::EditingChanged);
    return true;
}

namespace {
std::string dots(size_t count) {
    std::string out;
    for (; count > 0; --count) out += "\u2022";
    return out;
}
}  // namespace

std::string TextField::displayText() const {
    if (isShowingPlaceholder()) return placeholder_;
    // Secure entry shows one bullet per character, not per byte.
    return secure_ ? dots(length_) : text_;
}

std::string TextField::displayMarkedText() const {
    return secure_ ? dots(Utf8::length(marked_)) : marked_;
}

bool TextField::isClearButtonShown() const {
    // The clear button shows only when there is text and its mode matches the editing state.
    return !text_.empty() && shownIn(clearButtonMode_, editing_);
}

Rect TextField::textRect() const {
    Rect box = bounds();
    double padding = 0;
    // Any border style uses fixed padding; without one, a nonzero layer border width plus
    // kBorderPadding is used. Example: a bordered field 200 wide with the clear button shown gets
    // left 7, right max(7, 30) = 30 and a text width of 163.
    if (borderStyle_ != TextBorderStyle::None) {
        padding = kRoundedPadding;
    } else if (borderWidth() > 0) {
        padding = borderWidth() + kBorderPadding;
    }
    double left = padding;
    double right = padding;
    if (leftView_ && shownIn(leftViewMode_, editing_)) {
        // The text starts past the left view's right edge when that edge lies beyond the padding.
        left = std::max(left, leftView_->frame().maxX() - box.x());
    }
    if (isClearButtonShown()) right = std::max(right, kClearButtonWidth);
    return {box.x() + left, box.y(), std::max(0.0, box.width() - left - right), box.height()};
}

TextField::TextPlacement TextField::placeText(double width) const {
    Rect rect = textRect();
    bool placeholder = isShowingPlaceholder();
    // While editing the caret stands after the text, inside the rect.
    double caret = editing_ ? kCaretWidth : 0;
    double room = std::max(0.0, rect.width() - caret);
    double x = rect.x();
    // Example: a room of 100 and a text 130 wide give x = rect.x() - 30, so the first 30 points
    // fall off the left.
    if (editing_ && !placeholder && width > room) {
        // The caret stays at the end, so a long text shows its end.
        x = rect.x() + room - width;
    } else if (alignment_ == TextAlignment::Center) {
        x += (room - width) / 2;
    } else if (alignment_ == TextAlignment::Right) {
        x += room - width;
    }
    // With nothing typed the caret stands where typing will begin.
    double caretX = x + width;
    if (placeholder) {
        caretX = rect.x();
        if (alignment_ == TextAlignment::Center) caretX += room / 2;
        if (alignment_ == TextAlignment::Right) caretX += room;
    }
    // Keeps the caret inside the rect. If the rect is narrower than the caret, the caret sits at
    // the rect's left edge.
    caretX = std::clamp(caretX, rect.x(), std::max(rect.x(), rect.maxX() - kCaretWidth));
    return {x, caretX};
}

void TextField::layoutSubviews() {
    if (!leftView_) return;
    Rect f = leftView_->frame();
    // The left view keeps its own size and is centered vertically at the field's left edge.
    leftView_->setFrame({bounds().x(), bounds().midY() - f.height() / 2, f.width(), f.height()});
    leftView_->setHidden(!shownIn(leftViewMode_, editing_));
}

void TextField::didMoveToSuperview() {
    // A field taken out of its view tree cannot keep the keyboard.
    if (!superview() && isFirstResponder()) endEditingForced();
    Control::didMoveToSuperview();
}

void TextField::didTapInside(const Touch& touch) {
    Point p = convertFromView(touch.location, nullptr);
    // A tap within the rightmost kClearButtonWidth clears the text when the button is shown;
    // either way, the field then takes the keyboard.
    if (isClearButtonShown() && p.x >= bounds().maxX() - kClearButtonWidth) clear();
    becomeFirstResponder();
}

ViewDescription TextField::describe() const {
    // What the field shows of its text: dots for secure entry.
    std::string value = text();
    if (isSecureTextEntry()) {
        value.clear();
        for (size_t i = Utf8::length(text()); i > 0; --i) value += "\u2022";
    }
    // Example: placeholder "Name" with empty text gives "Name: ", which is trimmed to "Name:".
    std::string line = placeholder().empty() ? value : placeholder() + ": " + value;
    if (!line.empty() && line.back() == ' ') line.pop_back();
    line += composingSuffix(displayMarkedText());
    return {.kind = ViewKind::Field,
            .text = line,
            .parts = {placeholder(), text()},
            .readable = {text().empty() ? placeholder() : value},
            .inside = ViewDescription::Inside::Skip,
            .tap = tapWhenEnabled(*this)};
}

// Maps property names in layout files to setters; choice properties accept only the listed names.
LayoutType TextField::layoutType() {
    using namespace LayoutProperty;
    return {
        .name = "TextField",
        .base = "Control",
        .maker = [] { return View::make<TextField>(); },
        .properties = {
            {"text",
             property<TextField>(kText, "a text",
                                 [](TextField& v, std::string t) { v.setText(std::move(t)); })},
            {"placeholder", property<TextField>(kText, "a text",
                                                [](TextField& v, std::string t) {
                                                    v.setPlaceholder(std::move(t));
                                                })},
            {"font", property<TextField>(kFont, kFontKind,
                                         [](TextField& v, Font t) { v.setFont(std::move(t)); })},
            {"textColor", property<TextField>(kColor, kColorKind,
                                              [](TextField& v, Color c) { v.setTextColor(c); })},
            {"textAlignment",
             property<TextField>(kAlignment, kAlignmentKind,
                                 [](TextField& v, TextAlignment a) { v.setTextAlignment(a); })},
            {"secureTextEntry",
             property<TextField>(kBool, "true or false",
                                 [](TextField& v, bool b) { v.setSecureTextEntry(b); })},
            {"keyboardType", choiceProperty<TextField, KeyboardType>(
                                 {{"default", KeyboardType::Default},
                                  {"ascii", KeyboardType::ASCIICapable},
                                  {"number", KeyboardType::NumberPad},
                                  {"phone", KeyboardType::PhonePad},
                                  {"decimal", KeyboardType::DecimalPad},
                                  {"email", KeyboardType::EmailAddress},
                                  {"url", KeyboardType::URL}},
                                 [](TextField& v, KeyboardType k) { v.setKeyboardType(k); })},
            {"returnKeyType", choiceProperty<TextField, ReturnKeyType>(
                                  {{"default", ReturnKeyType::Default},
                                   {"go", ReturnKeyType::Go},
                                   {"next", ReturnKeyType::Next},
                                   {"done", ReturnKeyType::Done},
                                   {"search", ReturnKeyType::Search},
                                   {"send", ReturnKeyType::Send},
                                   {"join", ReturnKeyType::Join}},
                                  [](TextField& v, ReturnKeyType k) { v.setReturnKeyType(k); })},
            {"clearButtonMode", choiceProperty<TextField, ViewMode>(
                                    {{"never", ViewMode::Never},
                                     {"whileEditing", ViewMode::WhileEditing},
                                     {"unlessEditing", ViewMode::UnlessEditing},
                                     {"always", ViewMode::Always}},
                                    [](TextField& v, ViewMode m) { v.setClearButtonMode(m); })},
            {"borderStyle", choiceProperty<TextField, TextBorderStyle>(
                                {{"none", TextBorderStyle::None},
                                 {"line", TextBorderStyle::Line},
                                 {"bezel", TextBorderStyle::Bezel},
                                 {"roundedRect", TextBorderStyle::RoundedRect}},
                                [](TextField& v, TextBorderStyle s) { v.setBorderStyle(s); })},
        }};
}

}  // namespace ui
