#pragma once

#include <limits>
#include <memory>
#include <vector>

namespace ui {

class View;

// Views that change on screen as time passes, without a model change to tell their window:
// an animation under way, a turning picker wheel, a spinner. Each is noted with the time its
// motion ends and how often its picture changes; a window draws those of them it shows, frame
// after frame, until they end, and nothing for the others (a view out of every window costs
// no frame). Main thread only.
class DisplayState {
public:
    static constexpr double kForever = std::numeric_limits<double>::infinity();
    // A spinner turns one spoke every twelfth of a second (the renderer draws it by the clock).
    static constexpr double kSpinnerStep = 1.0 / 12;

    struct Motion {
        std::weak_ptr<const View> view;
        double end = 0;   // the picture is still until this time has been drawn
        double step = 0;  // seconds between changes; 0 for every frame
    };

    // `view` moves until `end` (a later end of the same view wins), changing every `step`
    // seconds (0: every frame). A view not held by a shared pointer is not noted.
    static void noteMotion(const View& view, double end, double step = 0);
    // The motions noted, with gone views and motions that ended by `before` (their last
    // frame drawn then) dropped first.
    static const std::vector<Motion>& motions(double before);
    // Forgets every motion (a test's fresh start).
    static void reset();
};

}  // namespace ui
