/*
 * Keeps the enabled, selected and highlighted flags of a control, reports one state by priority,
 * and holds a list of actions keyed by control event with numeric ids. The touch methods track one
 * touch. A press highlights the control and sends TouchDown; moves keep the highlight only while
 * the touch is inside. Lifting sends TouchUpInside or TouchUpOutside, and a cancel sends
 * TouchCancel. The file also maps event names to events and describes the control for layout files
 * with enabled and selected properties.
 */
#include "ui/Control.h"

#include <algorithm>
#include <array>

#include "ui/GestureRecognizer.h"
#include "ui/LayoutProperty.h"
#include "ui/TapGestureRecognizer.h"

namespace ui {

namespace {

// Lookup table for controlEventFromName, which needs an exact, case-sensitive match.
constexpr std::array<std::pair<ControlEvent, const char*>, 9> kEventNames{{
    {ControlEvent::TouchDown, "TouchDown"},
    {ControlEvent::TouchUpInside, "TouchUpInside"},
    {ControlEvent::TouchUpOutside, "TouchUpOutside"},
    {ControlEvent::TouchCancel, "TouchCancel"},
    {ControlEvent::ValueChanged, "ValueChanged"},
    {ControlEvent::EditingDidBegin, "EditingDidBegin"},
    {ControlEvent::EditingChanged, "EditingChanged"},
    {ControlEvent::EditingDidEnd, "EditingDidEnd"},
    {ControlEvent::EditingDidEndOnExit, "EditingDidEndOnExit"},
}};

}  // namespace

std::optional<ControlEvent> controlEventFromName(const std::string& name) {
    for (const auto& [value, text] : kEventNames) {
        if (name == text) return value;
    }
    return std::nullopt;
}

// Disabling drops tracking and the highlight, so a touch already in progress then ends without
// sending any action.
void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) {
        tracking_ = false;
        highlighted_ = false;
    }
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    stateDidChange();
}

// Disabled outranks highlighted, which outranks selected: a control that is both highlighted and
// selected reports Highlighted.
ControlState Control::state() const {
    if (!enabled_) return ControlState::Disabled;
    if (highlighted_) return ControlState::Highlighted;
    if (selected_) return ControlState::Selected;
    return ControlState::Normal;
}

// Ids only grow, so a removed id is never handed out again by this control; removing an unknown id
// does nothing.
int Control::addAction(ControlEvent event, Action action) {
    int id = nextId_++;
    actions_.push_back({id, event, std::move(action)});
    return id;
}

void Control::removeAction(int id) {
    std::erase_if(actions_, [id](const Entry& e) { return e.id == id; });
}

void Control::removeActions(ControlEvent event) {
    std::erase_if(actions_, [event](const Entry& e) { return e.event == event; });
}

bool Control::hasActions(ControlEvent event) const {
    return std::any_of(actions_.begin(), actions_.end(),
                       [event](const Entry& e) { return e.event == event; });
}

void Control::sendActions(ControlEvent event) {
    // An action may pop the screen holding this control, or change the action list.
    auto keep = weak_from_this().lock();
    // Matching entries are copied first, so actions added during the run wait for the next event,
    // and ones removed during it still run this time.
    std::vector<Entry> due;
    for (const auto& entry : actions_) {
        if (entry.event == event) due.push_back(entry);
    }
    for (auto& entry : due) {
        if (entry.action) entry.action(*this);
    }
}

bool Control::isTouchInside(const Touch& touch) const {
    // The touch location is converted into this view's coordinates and tested against its bounds.
    return bounds().contains(convertFromView(touch.location, nullptr));
}

void Control::touchBegan(const Touch&) {
    if (!enabled_) return;
    tracking_ = true;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
}

void Control::touchMoved(const Touch& touch) {
    if (!tracking_) return;
    setHighlighted(isTouchInside(touch));
}

void Control::touchEnded(const Touch& touch) {
    if (!tracking_) return;
    auto keep = weak_from_this().lock();
    // Tracking ends before any action runs, so an action that causes another touch call finds
    // nothing to track. A control disabled during the touch sends nothing.
    tracking_ = false;
    setHighlighted(false);
    if (!enabled_) return;
    if (isTouchInside(touch)) {
        // The subclass hook runs before the TouchUpInside actions.
        didTapInside(touch);
        sendActions(ControlEvent::TouchUpInside);
    } else {
        sendActions(ControlEvent::TouchUpOutside);
    }
}

void Control::touchCancelled(const Touch&) {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

ViewDescription Control::describe() const {
    return {.tap = tapWhenEnabled(*this)};
}

bool Control::allowsAncestorGesture(const GestureRecognizer& recognizer) const {
    // A tap on a button works the button even under a view that watches for taps.
    auto tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer);
    // Only enabled controls under a single-tap recognizer refuse it; double-tap recognizers, other
    // recognizers and disabled controls let the ancestor go ahead.
    return !(enabled_ && tap && tap->numberOfTapsRequired() == 1);
}

LayoutType Control::layoutType() {
    using namespace LayoutProperty;
    return {.name = "Control",
            .base = "View",
            .maker = [] { return View::make<Control>(); },
            .properties = {
                {"enabled", property<Control>(kBool, "true or false",
                                              [](Control& v, bool b) { v.setEnabled(b); })},
                {"selected", property<Control>(kBool, "true or false",
                                               [](Control& v, bool b) { v.setSelected(b); })},
            }};
}

}  // namespace ui
