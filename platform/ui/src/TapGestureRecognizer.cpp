/*
 * Recognizes a tap or a run of taps. touchBegan starts or continues the count, touchMoved and
 * touchEnded fail the gesture once the finger strays past kAllowableMovement, and touchEnded fires
 * the action when the count reaches tapsRequired_. A further tap in a run must begin within
 * kMaximumTapInterval of the previous tap's end and within 2 * kAllowableMovement of its start.
 */
#include "ui/TapGestureRecognizer.h"

#include <cmath>

namespace ui {

namespace {
double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

bool TapGestureRecognizer::touchBegan(const Touch& touch) {
    lastLocation_ = touch.location;
    // A recognizer left Failed or Recognized begins fresh, and the reset also zeroes the count.
    if (state() != GestureState::Possible) reset();
    // A tap that comes too late or too far away starts the count again.
    if (taps_ > 0 && (touch.time - lastTapEnd_ > kMaximumTapInterval ||
                      distance(touch.location, start_) > 2 * kAllowableMovement)) {
        taps_ = 0;
    }
    start_ = touch.location;
    return false;
}

bool TapGestureRecognizer::touchMoved(const Touch& touch) {
    lastLocation_ = touch.location;
    if (distance(touch.location, start_) > kAllowableMovement) setState(GestureState::Failed);
    return false;
}

bool TapGestureRecognizer::touchEnded(const Touch& touch) {
    lastLocation_ = touch.location;
    if (state() != GestureState::Possible) return false;
    if (distance(touch.location, start_) > kAllowableMovement) {
        setState(GestureState::Failed);
        return false;
    }
    ++taps_;
    lastTapEnd_ = touch.time;
    // Example with two taps required: the first end leaves taps_ at 1 and returns false; the
    // second recognizes and resets the count to 0 for the next pair.
    if (taps_ < tapsRequired_) return false;
    taps_ = 0;
    setState(GestureState::Recognized);
    sendAction();
    return true;
}

void TapGestureRecognizer::reset() {
    GestureRecognizer::reset();
    taps_ = 0;
    // -1 marks that there was no previous tap; the count is zero then, so the interval check is
    // not reached.
    lastTapEnd_ = -1;
}

}  // namespace ui
