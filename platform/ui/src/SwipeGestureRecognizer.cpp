/*
 * Recognizes one swipe measured from where the touch began. A move or a lift that goes far enough
 * along one axis, at least twice its distance on the other axis, fires the action. The gesture
 * fails instead when that direction isn't allowed.
 */
#include "ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace ui {

bool SwipeGestureRecognizer::touchBegan(const Touch& touch) {
    // A new touch restarts a recognizer that already finished or failed.
    if (state() != GestureState::Possible) reset();
    start_ = touch.location;
    lastLocation_ = touch.location;
    return false;
}

bool SwipeGestureRecognizer::touchMoved(const Touch& touch) {
    return check(touch);
}

bool SwipeGestureRecognizer::touchEnded(const Touch& touch) {
    return check(touch);
}

bool SwipeGestureRecognizer::check(const Touch& touch) {
    lastLocation_ = touch.location;
    if (state() != GestureState::Possible) return false;
    double dx = touch.location.x - start_.x;
    double dy = touch.location.y - start_.y;
    double ax = std::abs(dx);
    double ay = std::abs(dy);
    SwipeDirection direction;
    // For example, dx 60 and dy 40 matches neither axis, because 60 < 80, so it keeps waiting.
    if (ax > kMinimumDistance && ax >= 2 * ay) {
        direction = dx > 0 ? SwipeRight : SwipeLeft;
    } else if (ay > kMinimumDistance && ay >= 2 * ax) {
        direction = dy > 0 ? SwipeDown : SwipeUp;
    } else {
        return false;
    }
    if (!(directions_ & direction)) {
        setState(GestureState::Failed);
        return false;
    }
    recognized_ = direction;
    setState(GestureState::Recognized);
    sendAction();
    return true;
}

}  // namespace ui
