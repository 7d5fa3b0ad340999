/*
 * Simulates touches on a view tree by handing a TouchDispatcher touches in phases, each stamped
 * with the main run loop's clock. The clock is advanced between phases, so recognisers that
 * measure time see real durations. tap and drag each make their own dispatcher and return the view
 * that the Began touch hit. tapView finds a view's centre in root coordinates and reports whether
 * the tap landed on that view or inside it.
 */
#include "ui/TouchSimulation.h"

#include <algorithm>

#include "foundation/RunLoop.h"
#include "ui/GestureRecognizer.h"
#include "ui/TouchDispatcher.h"

namespace ui {

std::shared_ptr<View> TouchSimulation::rootOf(const std::shared_ptr<View>& view) {
    auto root = view;
    while (root && root->superview()) root = root->superview();
    return root;
}

std::shared_ptr<View> TouchSimulation::tap(const std::shared_ptr<View>& root, Point point) {
    auto& loop = foundation::RunLoop::main();
    TouchDispatcher dispatcher;
    auto hit = dispatcher.dispatch(root, {point, TouchPhase::Began, loop.now()});
    loop.advance(kTapDuration);
    dispatcher.dispatch(root, {point, TouchPhase::Ended, loop.now()});
    return hit;
}

bool TouchSimulation::tapView(const std::shared_ptr<View>& view) {
    if (!view) return false;
    Rect b = view->bounds();
    // The midpoint of the bounds, carried up through every superview into root coordinates.
    Point centre = view->convertToView({b.midX(), b.midY()}, nullptr);
    auto hit = tap(rootOf(view), centre);
    // A hit on a subview of `view` also counts, since the subview lies inside it.
    return hit && hit->isDescendantOf(*view);
}

std::shared_ptr<View> TouchSimulation::drag(const std::shared_ptr<View>& root, Point from, Point to,
                                            DragOptions options) {
    auto& loop = foundation::RunLoop::main();
    // At least one step, so the division below never divides by zero. A negative duration becomes
    // 0. Example: 4 steps over 0.2 gives 0.05 between moves.
    int steps = std::max(1, options.steps);
    double step = std::max(0.0, options.duration) / steps;
    TouchDispatcher dispatcher;
    auto hit = dispatcher.dispatch(root, {from, TouchPhase::Began, loop.now()});
    for (int i = 1; i <= steps; ++i) {
        loop.advance(step);
        double f = static_cast<double>(i) / steps;
        // Linear interpolation: the last step (f = 1) lands exactly on `to`.
        Point p{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
        dispatcher.dispatch(root, {p, TouchPhase::Moved, loop.now()});
    }
    // A flick lifts the finger while it moves; otherwise it rests first.
    if (options.release == DragRelease::Hold) loop.advance(kHoldBeforeRelease);
    dispatcher.dispatch(root, {to, TouchPhase::Ended, loop.now()});
    return hit;
}

}  // namespace ui
