#pragma once

#include <functional>
#include <memory>

#include "ui/Geometry.h"

namespace ui {

class View;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger's touch, in window coordinates.
struct Touch {
    Point location;
    TouchPhase phase = TouchPhase::Began;
    double time = 0;
};

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed, Recognized };

// Base of the tap, swipe and pan recognisers. The touch dispatcher hands a recogniser every
// phase of a touch that began on its view or a descendant, before the view itself sees it.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;
    explicit GestureRecognizer(Action action = nullptr) : action_(std::move(action)) {}
    virtual ~GestureRecognizer() = default;

    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    GestureState state() const { return state_; }
    void setAction(Action action) { action_ = std::move(action); }
    // Whether touches the recogniser took are withheld from the view (the phone's default).
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    // Whether the view gets a touch only once the recogniser has failed (or the touch ends
    // without it recognising): a drag it takes never reaches the view at all, so the view
    // does not act on the start of what turns out to be a drag (off: the phone's default).
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }
    Point locationInView(const View* view) const;

    // Touch phases; answer true once the gesture is recognised.
    virtual bool touchBegan(const Touch&) { return false; }
    virtual bool touchMoved(const Touch&) { return false; }
    virtual bool touchEnded(const Touch&) { return false; }
    virtual void touchCancelled(const Touch&) { state_ = GestureState::Cancelled; }
    virtual void reset() { state_ = GestureState::Possible; }

protected:
    void setState(GestureState state) { state_ = state; }
    void sendAction() {
        auto keep = shared_from_this();
        if (action_) action_(*this);
    }
    Point lastLocation_;

private:
    friend class View;
    std::weak_ptr<View> view_;
    Action action_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    GestureState state_ = GestureState::Possible;
};

}  // namespace ui
