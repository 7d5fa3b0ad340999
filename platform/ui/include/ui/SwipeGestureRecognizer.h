#pragma once

#include "ui/GestureRecognizer.h"

namespace ui {

// Directions a swipe may take; combine them to accept several.
enum SwipeDirection : unsigned {
    SwipeRight = 1u << 0,
    SwipeLeft = 1u << 1,
    SwipeUp = 1u << 2,
    SwipeDown = 1u << 3,
};

// Recognises a touch that travels more than 30 pt, mostly (at least twice as far as sideways)
// in an accepted direction. A touch that goes that far some other way fails.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumDistance = 30;

    explicit SwipeGestureRecognizer(Action action = nullptr, unsigned directions = SwipeRight)
        : GestureRecognizer(std::move(action)), directions_(directions) {}
    unsigned direction() const { return directions_; }
    // The direction of the swipe that was recognised last.
    SwipeDirection recognizedDirection() const { return recognized_; }

    bool touchBegan(const Touch& touch) override;
    bool touchMoved(const Touch& touch) override;
    bool touchEnded(const Touch& touch) override;

private:
    bool check(const Touch& touch);
    unsigned directions_;
    SwipeDirection recognized_ = SwipeRight;
    Point start_;
};

}  // namespace ui
