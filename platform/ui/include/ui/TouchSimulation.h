#pragma once

#include <memory>

#include "ui/Geometry.h"
#include "ui/View.h"

namespace ui {

// How a simulated drag ends: the finger rests before lifting (no flick), or lifts while
// moving (a flick: scroll views glide or turn the page).
enum class DragRelease { Hold, Fling };

struct DragOptions {
    int steps = 10;
    double duration = 0.3;
    DragRelease release = DragRelease::Hold;
};

// Touches as a finger would make them, for tests and the script driver. Time moves on the
// main run loop's clock (RunLoop::main().advance) between phases, so timers and animations
// due meanwhile run as they would.
class TouchSimulation {
public:
    static constexpr double kTapDuration = 0.05;
    static constexpr double kHoldBeforeRelease = 0.1;

    // A tap at `point` in window coordinates; answers the view that was hit (null: none).
    static std::shared_ptr<View> tap(const std::shared_ptr<View>& root, Point point);
    // A tap at the centre of `view`'s visible part, hitting whatever lies on top there. Answers
    // whether the touch landed on `view` or one of its descendants.
    static bool tapView(const std::shared_ptr<View>& view);
    // A drag from `from` to `to` in window coordinates.
    static std::shared_ptr<View> drag(const std::shared_ptr<View>& root, Point from, Point to,
                                      DragOptions options = {});

    // The root of the tree `view` is in.
    static std::shared_ptr<View> rootOf(const std::shared_ptr<View>& view);
};

// Shorthands.
inline std::shared_ptr<View> tap(const std::shared_ptr<View>& root, Point point) {
    return TouchSimulation::tap(root, point);
}
inline std::shared_ptr<View> drag(const std::shared_ptr<View>& root, Point from, Point to,
                                  int steps = 10) {
    return TouchSimulation::drag(root, from, to, {.steps = steps});
}

}  // namespace ui
