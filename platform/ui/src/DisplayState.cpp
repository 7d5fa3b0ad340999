/*
 * Keeps one static list of moving views that all callers share, holding each view weakly with its
 * latest end and smallest step; motions() drops entries that have ended or whose view is gone
 * before it returns the list.
 */
#include "ui/DisplayState.h"

#include <algorithm>

#include "ui/View.h"

namespace ui {

namespace {

std::vector<DisplayState::Motion>& all() {
    static std::vector<DisplayState::Motion> motions;
    return motions;
}

}  // namespace

void DisplayState::noteMotion(const View& view, double end, double step) {
    auto weak = view.weak_from_this();
    if (weak.expired()) return;
    auto& motions = all();
    for (auto& motion : motions) {
        // A second note for the same view widens its end and narrows its step instead of adding a
        // second entry.
        if (motion.view.lock().get() == &view) {
            motion.end = std::max(motion.end, end);
            motion.step = std::min(motion.step, step);
            return;
        }
    }
    motions.push_back({weak, end, step});
}

const std::vector<DisplayState::Motion>& DisplayState::motions(double before) {
    auto& motions = all();
    std::erase_if(motions, [before](const Motion& motion) {
        return motion.view.expired() || motion.end <= before;
    });
    return motions;
}

void DisplayState::reset() {
    all().clear();
}

}  // namespace ui
