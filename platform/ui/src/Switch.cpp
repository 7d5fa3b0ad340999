#include "ui/Switch.h"

namespace ui {

void Switch::setOn(bool on, bool) {
    if (on == on_) return;
    on_ = on;
    setNeedsDisplay();
}

void Switch::setOnTintColor(Color color) {
    onTint_ = color;
    setNeedsDisplay();
}

void Switch::didTapInside(const Touch&) {
    setOn(!on_);
    sendActions(ControlEvent::ValueChanged);
}

}  // namespace ui
