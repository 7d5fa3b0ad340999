#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "ui/GestureRecognizer.h"
#include "ui/View.h"

namespace ui {

// Delivers one finger's touches to a view tree, as the phone does.
//
// On Began the deepest view under the point is found by hit testing the root. Every phase then
// goes first to the enabled gesture recognisers of that view and its ancestors (deepest first;
// a control keeps ancestors' single taps away from itself), then to the view's own touch
// handlers. The first recogniser to recognise wins: the others are cancelled and, when it
// cancels touches in the view, the view gets touchCancelled and nothing more of this touch.
// While a recogniser that delays touches began may still recognise, the view's touchBegan
// waits: it comes once they have all failed, or just before touchEnded, and never when one of
// them recognises.
// The view and the recognisers are held until the touch ends, even if the view leaves the tree.
class TouchDispatcher {
public:
    // `touch.location` is in window coordinates (the root's superview space). Answers the view
    // the touch is delivered to (null when the touch hit nothing or no touch is under way).
    std::shared_ptr<View> dispatch(const std::shared_ptr<View>& root, const Touch& touch);

private:
    void begin(const std::shared_ptr<View>& root, const Touch& touch);
    void deliverToRecognizers(const Touch& touch);
    void deliverToView(const Touch& touch);
    void finish();
    // Whether a recogniser that delays touches began may still recognise.
    bool delayed() const;

    bool tracking_ = false;
    std::shared_ptr<View> view_;
    bool viewHasTouch_ = false;
    bool viewBlocked_ = false;        // a recogniser took the touch from the view
    std::optional<Touch> heldBegan_;  // the view's touchBegan, waiting on delaying recognisers
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::shared_ptr<GestureRecognizer> winner_;
};

}  // namespace ui
