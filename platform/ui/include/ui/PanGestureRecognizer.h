#pragma once

#include <functional>

#include "ui/GestureRecognizer.h"

namespace ui {

// A drag. It begins once the touch has moved 10 pt (and shouldBegin, if set, agrees); the
// action then runs with Began at the point where the touch went down, at once again with
// Changed for the current point, with Changed on every later move and with Ended (or
// Cancelled) at the end. Translation is measured from where the touch went down.
class PanGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMinimumDistance = 10;
    using ShouldBegin = std::function<bool(const PanGestureRecognizer&)>;

    using GestureRecognizer::GestureRecognizer;

    // Decides whether a drag that has moved far enough begins (translation is readable).
    void setShouldBegin(ShouldBegin shouldBegin) { shouldBegin_ = std::move(shouldBegin); }

    // In the coordinates of `view`'s superview space, which for translations is the same as
    // window space unless views are scaled (they never are here).
    Point translation() const;
    // Points per second over the last move.
    Point velocity() const { return velocity_; }

    bool touchBegan(const Touch& touch) override;
    bool touchMoved(const Touch& touch) override;
    bool touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void reset() override;

private:
    void emit(GestureState state);
    ShouldBegin shouldBegin_;
    Point start_;
    Point current_;
    Point velocity_;
    double lastTime_ = 0;
    bool failed_ = false;
};

}  // namespace ui
