#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/View.h"

namespace ui {

enum class ControlEvent {
    TouchDown,
    TouchUpInside,
    TouchUpOutside,
    TouchCancel,
    ValueChanged,
    EditingDidBegin,
    EditingChanged,
    EditingDidEnd,
    EditingDidEndOnExit,
};

// Per-state values of buttons fall back to Normal.
enum class ControlState { Normal, Highlighted, Selected, Disabled };

std::optional<ControlEvent> controlEventFromName(const std::string& name);

// A view that tracks a touch and sends actions for control events. A disabled control takes
// no part in touches. Actions run in the order they were added; an action that removes the
// control from its window still completes the dispatch (the control is kept alive).
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    Control() = default;
    explicit Control(Rect frame) : View(frame) {}
    std::string typeName() const override { return "Control"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    // No element of its own (a control made of buttons reads as them); it takes the taps on it
    // while enabled. A control with something of its own to read says so in its own describe().
    ViewDescription describe() const override;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    ControlState state() const;

    // Adds an action for an event; answers an id for removeAction.
    int addAction(ControlEvent event, Action action);
    // Target-action with the target held weakly: nothing happens once the target is gone.
    template <class T>
    int addTarget(const std::shared_ptr<T>& target, void (T::*method)(Control&),
                  ControlEvent event) {
        std::weak_ptr<T> weak = target;
        return addAction(event, [weak, method](Control& sender) {
            if (auto strong = weak.lock()) ((*strong).*method)(sender);
        });
    }
    void removeAction(int id);
    void removeActions(ControlEvent event);
    bool hasActions(ControlEvent event) const;
    void sendActions(ControlEvent event);

    // The event a layout file's "action" binds to (a button's TouchUpInside).
    virtual ControlEvent primaryActionEvent() const { return ControlEvent::TouchUpInside; }

    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    bool allowsAncestorGesture(const GestureRecognizer& recognizer) const override;

protected:
    // Whether the touch lies within the bounds.
    bool isTouchInside(const Touch& touch) const;
    // A finished tap inside (after TouchUpInside was sent); subclasses act on it.
    virtual void didTapInside(const Touch&) {}
    virtual void stateDidChange() { setNeedsDisplay(); }

private:
    struct Entry {
        int id;
        ControlEvent event;
        Action action;
    };
    std::vector<Entry> actions_;
    int nextId_ = 1;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
};

using ControlPtr = std::shared_ptr<Control>;

}  // namespace ui
