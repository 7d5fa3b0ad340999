#include "ui/TextView.h"

#include <algorithm>

#include "ui/FirstResponder.h"
#include "ui/TextMeasurer.h"
#include "ui/Utf8.h"

namespace ui {

TextView::~TextView() {
    FirstResponder::release(*this);
}

void TextView::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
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
    if (!editable_) resignFirstResponder();
}

bool TextView::isFirstResponder() const {
    return FirstResponder::isCurrent(*this);
}

bool TextView::becomeFirstResponder() {
    if (!isEnabled() || !editable_) return false;
    if (isFirstResponder()) return true;
    auto self = std::static_pointer_cast<TextView>(weak_from_this().lock());
    if (!self) return false;
    if (delegate_ && !delegate_->shouldBeginEditing(*this)) return false;
    // The view that has the keyboard may refuse to give it up.
    if (!FirstResponder::resignCurrent()) return false;
    std::weak_ptr<TextView> weak = self;
    FirstResponder::take(self, [weak] {
        auto view = weak.lock();
        return view ? view->resignFirstResponder() : true;
    });
    editing_ = true;
    setNeedsDisplay();
    if (delegate_) delegate_->didBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    return true;
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (delegate_ && !delegate_->shouldEndEditing(*this)) return false;
    endEditingForced();
    return true;
}

void TextView::endEditingForced() {
    auto keep = weak_from_this().lock();
    FirstResponder::release(*this);
    if (!editing_) return;
    editing_ = false;
    setNeedsDisplay();
    if (delegate_) delegate_->didEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
}

bool TextView::replace(TextRange range, const std::string& replacement) {
    auto keep = weak_from_this().lock();
    if (delegate_ && !delegate_->shouldChangeTextInRange(*this, range, replacement)) return false;
    text_ = Utf8::replace(text_, range.location, range.length, replacement);
    setNeedsDisplay();
    if (delegate_) delegate_->didChange(*this);
    sendActions(ControlEvent::EditingChanged);
    return true;
}

bool TextView::insertText(const std::string& characters) {
    if (!isEnabled() || !editable_ || characters.empty()) return false;
    if (!editing_ && !becomeFirstResponder()) return false;
    return replace({Utf8::length(text_), 0}, characters);
}

size_t TextView::typeText(const std::string& characters) {
    size_t accepted = 0;
    for (auto c : Utf8::characters(characters)) {
        if (insertText(std::string(c))) ++accepted;
    }
    return accepted;
}

bool TextView::deleteBackward() {
    if (!isEnabled() || !editable_ || text_.empty()) return false;
    if (!editing_ && !becomeFirstResponder()) return false;
    return replace({Utf8::length(text_) - 1, 1}, "");
}

void TextView::pressReturn() {
    if (editing_) insertText("\n");
}

Rect TextView::textRect() const {
    Rect box = bounds();
    return {box.x() + kInsetSide, box.y() + kInsetTop, std::max(0.0, box.width() - 2 * kInsetSide),
            std::max(0.0, box.height() - 2 * kInsetTop)};
}

std::vector<std::string> TextView::lines() const {
    if (text_.empty()) return {};
    return TextMeasurer::current().lines(text_, font_, textRect().width(), 0,
                                         LineBreakMode::WordWrap);
}

std::vector<std::string> TextView::visibleLines() const {
    auto all = lines();
    double lineHeight = TextMeasurer::current().lineHeight(font_);
    size_t fit = lineHeight > 0 ? static_cast<size_t>(textRect().height() / lineHeight) : 0;
    fit = std::max<size_t>(fit, 1);
    if (all.size() <= fit) return all;
    // The cursor stays at the end, so an edited text shows its last lines.
    if (editing_) return {all.end() - static_cast<std::ptrdiff_t>(fit), all.end()};
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(fit)};
}

void TextView::didMoveToSuperview() {
    // A view taken out of its tree cannot keep the keyboard.
    if (!superview() && isFirstResponder()) endEditingForced();
    Control::didMoveToSuperview();
}

void TextView::didTapInside(const Touch&) {
    becomeFirstResponder();
}

}  // namespace ui
