/*
 * Tracks one finger for a drag. touchBegan records the start, and touchMoved keeps a running
 * velocity. The gesture begins once the finger has gone kMinimumDistance and the optional
 * shouldBegin check agrees. After that, every move reports Changed until the touch ends or is
 * cancelled. emit sets the state before sending the action, so handlers read the state they are
 * told about.
 */
#include "ui/PanGestureRecognizer.h"

#include <cmath>

namespace ui {

namespace {
// A finger that rested this long before lifting has no speed left.
constexpr double kRestingTime = 0.05;
}  // namespace

Point PanGestureRecognizer::translation() const {
    return {current_.x - start_.x, current_.y - start_.y};
}

void PanGestureRecognizer::emit(GestureState state) {
    setState(state);
    sendAction();
}

bool PanGestureRecognizer::touchBegan(const Touch& touch) {
    if (state() != GestureState::Possible) reset();
    start_ = current_ = lastLocation_ = touch.location;
    lastTime_ = touch.time;
    velocity_ = {};
    failed_ = false;
    return false;
}

bool PanGestureRecognizer::touchMoved(const Touch& touch) {
    // Velocity is the distance since the last sample over the time since it; a repeated timestamp
    // keeps the previous velocity instead of dividing by zero.
    double dt = touch.time - lastTime_;
    if (dt > 0) {
        velocity_ = {(touch.location.x - current_.x) / dt, (touch.location.y - current_.y) / dt};
    }
    current_ = lastLocation_ = touch.location;
    lastTime_ = touch.time;
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        emit(GestureState::Changed);
        return true;
    }
    if (failed_ || state() != GestureState::Possible) return false;
    // Distance is the straight line from where the finger went down.
    if (std::hypot(current_.x - start_.x, current_.y - start_.y) < kMinimumDistance) return false;
    if (shouldBegin_ && !shouldBegin_(*this)) {
        failed_ = true;
        setState(GestureState::Failed);
        return false;
    }
    // Began reports the point where the finger went down, so that a drag's distance counts
    // from there and not from where the recogniser made up its mind.
    Point now = current_;
    current_ = lastLocation_ = start_;
    emit(GestureState::Began);
    current_ = lastLocation_ = now;
    // The first Changed is sent only if the Began action left the state as it was.
    if (state() == GestureState::Began) emit(GestureState::Changed);
    return true;
}

bool PanGestureRecognizer::touchEnded(const Touch& touch) {
    if (state() != GestureState::Began && state() != GestureState::Changed) return false;
    // A pause longer than kRestingTime before lifting zeroes the velocity, so a drag that stopped
    // does not fling.
    if (touch.time - lastTime_ > kRestingTime) velocity_ = {};
    current_ = lastLocation_ = touch.location;
    emit(GestureState::Ended);
    return true;
}

void PanGestureRecognizer::touchCancelled(const Touch& touch) {
    if (state() == GestureState::Began || state() == GestureState::Changed) {
        lastLocation_ = touch.location;
        emit(GestureState::Cancelled);
        return;
    }
    // A touch that never began a gesture is handed to the base class.
    GestureRecognizer::touchCancelled(touch);
}

void PanGestureRecognizer::reset() {
    GestureRecognizer::reset();
    failed_ = false;
    velocity_ = {};
}

}  // namespace ui
