/*
 * A two-state control. A tap inside flips it and sends ValueChanged. Its description gives on or
 * off, placed after its name when it has one.
 */
#include "ui/Switch.h"

#include "ui/LayoutProperty.h"

namespace ui {

// The animation flag is ignored. Setting the current value again doesn't redraw.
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
    // Only a tap sends ValueChanged; calling setOn from code never does.
    setOn(!on_);
    sendActions(ControlEvent::ValueChanged);
}

ViewDescription Switch::describe() const {
    std::string state = isOn() ? "on" : "off";
    return {.kind = ViewKind::Switch,
            .text = name().empty() ? state : name() + ": " + state,
            .inside = ViewDescription::Inside::Skip,
            .tap = tapWhenEnabled(*this)};
}

LayoutType Switch::layoutType() {
    using namespace LayoutProperty;
    return {
        .name = "Switch",
        .base = "Control",
        .maker = [] { return View::make<Switch>(); },
        .properties = {
            {"on", property<Switch>(kBool, "true or false", [](Switch& v, bool b) { v.setOn(b); })},
            {"onTintColor",
             property<Switch>(kColor, kColorKind, [](Switch& v, Color c) { v.setOnTintColor(c); })},
        }};
}

}  // namespace ui
