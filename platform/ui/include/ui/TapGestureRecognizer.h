#pragma once

#include "ui/GestureRecognizer.h"

namespace ui {

// Recognises `numberOfTapsRequired` taps in a row: each touch ends within 10 pt of where it
// began, and each tap starts within 0.35 s of the last one's end.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kAllowableMovement = 10;
    static constexpr double kMaximumTapInterval = 0.35;

    using GestureRecognizer::GestureRecognizer;
    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }

    bool touchBegan(const Touch& touch) override;
    bool touchMoved(const Touch& touch) override;
    bool touchEnded(const Touch& touch) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    int taps_ = 0;
    Point start_;
    double lastTapEnd_ = -1;
};

}  // namespace ui
