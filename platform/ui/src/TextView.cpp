/*
 * An editable text view that only ever edits at its end. It keeps the committed text_, a
 * composition marked_ appended after it, and shown_, which is always text_ followed by marked_.
 * shown_ is wrapped through the wrapped_ cache, and each change marks the bytes from which lines
 * are stale. Editing begins by taking FirstResponder with a polite and a forced resign callback,
 * and ends through endEditingForced. Every committed change goes through changeEnd, which asks the
 * delegate, updates both strings and sends EditingChanged. Visible lines, highlight and caret
 * follow from the wrapped lines and the inset text rect.
 */
#include "ui/TextView.h"

#include <algorithm>

#include "ui/FirstResponder.h"
#include "ui/LayoutProperty.h"
#include "ui/TextMeasurer.h"
#include "ui/Utf8.h"

namespace ui {

// Releases this view from FirstResponder when destroyed; no delegate is asked and no end-editing
// events are sent.
TextView::~TextView() {
    FirstResponder::release(*this);
}

void TextView::setText(std::string text) {
    // The same text is a no-op only while nothing is being composed; otherwise the call also drops
    // the composition.
    if (text == text_ && marked_.empty()) return;
    text_ = std::move(text);
    // length_ counts characters, while shown_, wrapped_ and TextLine offsets count bytes.
    length_ = Utf8::length(text_);
    marked_.clear();
    shown_ = text_;
    wrapped_.changedFrom(0);
    setNeedsDisplay();
}

void TextView::setFont(Font font) {
    font_ = std::move(font);
    setNeedsDisplay();
}

void TextView::setTextColor(Color color) {
    textColor_ = color;
    setNeedsDisplay();
}

void TextView::setTextAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    setNeedsDisplay();
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    // Making the view read-only also ends editing, unless a delegate refuses in shouldEndEditing.
    if (!editable_) resignFirstResponder();
}

bool TextView::isFirstResponder() const {
    return FirstResponder::isCurrent(*this);
}

bool TextView::becomeFirstResponder() {
    if (!isEnabled() || !editable_) return false;
    if (isFirstResponder()) return true;
    // Only a view owned by a shared_ptr can become first responder.
    auto self = std::static_pointer_cast<TextView>(weak_from_this().lock());
    if (!self) return false;
    if (delegate_ && !delegate_->shouldBeginEditing(*this)) return false;
    // The view that has the keyboard may refuse to give it up.
    if (!FirstResponder::resignCurrent()) return false;
    // The callbacks hold only a weak pointer, so a destroyed view counts as resigned and is
    // skipped when forced.
    std::weak_ptr<TextView> weak = self;
    FirstResponder::take(
        self,
        [weak] {
            auto view = weak.lock();
            return view ? view->resignFirstResponder() : true;
        },
        [weak] {
            if (auto view = weak.lock()) view->endEditingForced();
        });
    // Set after the take, so delegate and action handlers already see the view editing.
    editing_ = true;
    setNeedsDisplay();
    if (delegate_) delegate_->didBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    return true;
}

// Succeeds at once when not first responder; otherwise the delegate may refuse and editing stays
// on.
bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (delegate_ && !delegate_->shouldEndEditing(*this)) return false;
    endEditingForced();
    return true;
}

void TextView::endEditingForced() {
    // Holds a strong reference so the view outlives delegate and action callbacks that may drop
    // its last owner.
    auto keep = weak_from_this().lock();
    FirstResponder::release(*this);
    // Release happens even when editing had already ended; the events below are sent once.
    if (!editing_) return;
    editing_ = false;
    // The composition is dropped, not committed.
    mark("");
    setNeedsDisplay();
    if (delegate_) delegate_->didEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
}

// Replaces the composition and rewraps only from where it starts; it sends no delegate or control
// events, callers do.
void TextView::mark(std::string composed) {
    if (composed == marked_) return;
    marked_ = std::move(composed);
    shown_.resize(text_.size());
    shown_ += marked_;
    wrapped_.changedFrom(text_.size());
    setNeedsDisplay();
}

// Replaces everything after the first keptBytes bytes (keptLength characters) with typed. The
// delegate sees the replaced range in characters: deleting the last of 5 characters asks about {4,
// 1} with typed empty, typing after them asks about {5, 0}. shown_ is rebuilt as text_ plus
// marked_.
bool TextView::changeEnd(size_t keptBytes, size_t keptLength, const std::string& typed) {
    auto keep = weak_from_this().lock();
    TextRange range{keptLength, length_ - keptLength};
    if (delegate_ && !delegate_->shouldChangeTextInRange(*this, range, typed)) return false;
    text_.resize(keptBytes);
    length_ = Utf8::lengthAfterAppending(text_, keptLength, typed);
    text_ += typed;
    shown_.resize(keptBytes);
    shown_ += typed;
    shown_ += marked_;
    wrapped_.changedFrom(keptBytes);
    setNeedsDisplay();
    if (delegate_) delegate_->didChange(*this);
    sendActions(ControlEvent::EditingChanged);
    return true;
}

// Appends at the end; the first keystroke starts editing if the view may become first responder.
bool TextView::insertText(const std::string& characters) {
    if (!isEnabled() || !editable_ || characters.empty()) return false;
    if (!editing_ && !becomeFirstResponder()) return false;
    // Typing commits what was being composed: the typed text takes its place.
    mark("");
    return changeEnd(text_.size(), length_, characters);
}

// Inserts one character at a time, so the delegate can refuse each; "ab" with 'b' refused returns
// 1.
size_t TextView::typeText(const std::string& characters) {
    size_t accepted = 0;
    for (auto c : Utf8::characters(characters)) {
        if (insertText(std::string(c))) ++accepted;
    }
    return accepted;
}

bool TextView::deleteBackward() {
    if (!isEnabled() || !editable_) return false;
    // While composing, backspace trims the composition's last character and leaves text_ alone.
    if (!marked_.empty())
        return setMarkedText(marked_.substr(0, Utf8::lastCharacterStart(marked_)));
    if (text_.empty()) return false;
    if (!editing_ && !becomeFirstResponder()) return false;
    // The kept bytes end where the last character starts, and one character fewer is kept.
    return changeEnd(Utf8::lastCharacterStart(text_), length_ - 1, "");
}

void TextView::pressReturn() {
    if (!editing_) return;
    // The return key takes a composition as it stands; otherwise it breaks the line.
    std::string typed = marked_.empty() ? "\n" : marked_;
    // insertText clears marked_ first and then appends typed, so the composition is committed
    // exactly once.
    insertText(typed);
}

// Unlike mark, reports the change to the delegate and as EditingChanged; an unchanged composition
// reports nothing but still succeeds.
bool TextView::setMarkedText(const std::string& composed) {
    if (!isEnabled() || !editable_) return false;
    if (!editing_ && !becomeFirstResponder()) return false;
    if (composed == marked_) return true;
    auto keep = weak_from_this().lock();
    mark(composed);
    if (delegate_) delegate_->didChange(*this);
    sendActions(ControlEvent::EditingChanged);
    return true;
}

// Bounds inset by kInsetSide on each side and kInsetTop top and bottom, clamped to zero size.
Rect TextView::textRect() const {
    Rect box = bounds();
    return {box.x() + kInsetSide, box.y() + kInsetTop, std::max(0.0, box.width() - 2 * kInsetSide),
            std::max(0.0, box.height() - 2 * kInsetTop)};
}

const std::vector<TextLine>& TextView::wrapped() const {
    // Lines of shown_, composition included, wrapped to the inset width.
    return wrapped_.lines(shown_, font_, textRect().width());
}

std::vector<std::string> TextView::lines() const {
    std::vector<std::string> out;
    for (const auto& line : wrapped()) out.push_back(shown_.substr(line.start, line.length));
    return out;
}

// Half-open range of wrapped lines that fit the inset height, at least one: with 10 lines and 3
// fitting, editing shows [7, 10), otherwise [0, 3).
std::pair<size_t, size_t> TextView::linesShown() const {
    size_t count = wrapped().size();
    double lineHeight = TextMeasurer::current().lineHeight(font_);
    // A zero line height fits nothing, and the clamp below still shows one line.
    size_t fit = lineHeight > 0 ? static_cast<size_t>(textRect().height() / lineHeight) : 0;
    fit = std::max<size_t>(fit, 1);
    if (count <= fit) return {0, count};
    // The cursor stays at the end, so an edited text shows its last lines.
    if (editing_) return {count - fit, count};
    return {0, fit};
}

std::vector<std::string> TextView::visibleLines() const {
    std::vector<std::string> out;
    for (auto& line : linesInSight()) out.push_back(std::move(line.text));
    return out;
}

double TextView::lineLeft(const std::string& line) const {
    Rect rect = textRect();
    if (alignment_ == TextAlignment::Left) return rect.x();
    // A line wider than the rect gets negative room, so right or centred text starts left of the
    // rect.
    double room = rect.width() - TextMeasurer::current().lineWidth(line, font_);
    return rect.x() + (alignment_ == TextAlignment::Center ? room / 2 : room);
}

std::vector<TextView::LineInSight> TextView::linesInSight() const {
    const auto& measurer = TextMeasurer::current();
    const auto& all = wrapped();
    auto [first, last] = linesShown();
    double lineHeight = measurer.lineHeight(font_);
    std::vector<LineInSight> out;
    for (size_t i = first; i < last; ++i) {
        const TextLine& line = all[i];
        LineInSight shown{.text = shown_.substr(line.start, line.length)};
        shown.origin = {lineLeft(shown.text),
                        textRect().y() + lineHeight * static_cast<double>(i - first)};
        // The marked text is the end of the text shown: where it starts within this line.
        size_t markedFrom = std::clamp(text_.size(), line.start, line.end()) - line.start;
        // With text_ 10 bytes and a line over [8, 14), markedFrom is 2 and the highlight runs from
        // the width of its first 2 bytes to the line's end; a line ending before byte 10 gets
        // markedFrom equal to its length and no highlight.
        if (!marked_.empty() && markedFrom < line.length) {
            shown.markedLeft =
                shown.origin.x + measurer.lineWidth(shown.text.substr(0, markedFrom), font_);
            shown.markedRight = shown.origin.x + measurer.lineWidth(shown.text, font_);
        }
        out.push_back(std::move(shown));
    }
    return out;
}

// Empty when not editing; otherwise a 2-wide bar over the middle 80% of a line height, pulled back
// inside the rect's right and bottom edges.
Rect TextView::caretRect() const {
    if (!editing_) return {};
    Rect rect = textRect();
    double lineHeight = TextMeasurer::current().lineHeight(font_);
    auto lines = linesInSight();
    double x = rect.x();
    double top = rect.y();
    if (!lines.empty()) {
        // After the last character: the end of the last line (an empty one after a line break).
        const auto& last = lines.back();
        x = last.origin.x + TextMeasurer::current().lineWidth(last.text, font_);
        top = last.origin.y;
    }
    x = std::min(x, rect.maxX() - 2);
    top = std::min(top, rect.maxY() - lineHeight);
    return {x, top + lineHeight * 0.1, 2, lineHeight * 0.8};
}

void TextView::didMoveToSuperview() {
    // A view taken out of its tree cannot keep the keyboard.
    if (!superview() && isFirstResponder()) endEditingForced();
    Control::didMoveToSuperview();
}

void TextView::didTapInside(const Touch&) {
    // Any tap tries to start editing; a refusal is silent.
    becomeFirstResponder();
}

ViewDescription TextView::describe() const {
    // One line for the screen as text; the line breaks a member typed read as blanks.
    std::string line = text();
    std::replace(line.begin(), line.end(), '\n', ' ');
    // What lies on it (a placeholder label) is read on its own.
    return {.kind = ViewKind::Field,
            .text = line + composingSuffix(markedText()),
            .parts = {text(), line},
            .readable = {line},
            .inside = ViewDescription::Inside::Walk,
            .tap = isEditable() ? tapWhenEnabled(*this) : ViewDescription::Tap::TakesNone};
}

// Registers TextView under Control for layout files; each property goes through its public setter,
// so loaded values get the same redraw and resign handling as code.
LayoutType TextView::layoutType() {
    using namespace LayoutProperty;
    return {.name = "TextView",
            .base = "Control",
            .maker = [] { return View::make<TextView>(); },
            .properties = {
                {"text",
                 property<TextView>(kText, "a text",
                                    [](TextView& v, std::string t) { v.setText(std::move(t)); })},
                {"font", property<TextView>(kFont, kFontKind,
                                            [](TextView& v, Font t) { v.setFont(std::move(t)); })},
                {"textColor", property<TextView>(kColor, kColorKind,
                                                 [](TextView& v, Color c) { v.setTextColor(c); })},
                {"textAlignment",
                 property<TextView>(kAlignment, kAlignmentKind,
                                    [](TextView& v, TextAlignment a) { v.setTextAlignment(a); })},
                {"editable", property<TextView>(kBool, "true or false",
                                                [](TextView& v, bool b) { v.setEditable(b); })},
            }};
}

}  // namespace ui
