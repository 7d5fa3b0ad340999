/*
 * Routes one touch at a time from a root view to the view it hits and to the gesture recognizers
 * on that view and its ancestors. A Began hit-tests and collects recognizers; each later phase
 * goes first to recognizers, where the first to claim the touch wins and the others are cancelled,
 * then to the view. The view's Began may be held while a delaying recognizer stays active, and the
 * view is blocked once a winner delays or cancels its touches. Ended or Cancelled clears all
 * per-touch state through finish.
 */
#include "ui/TouchDispatcher.h"

namespace ui {

namespace {

bool isActive(const GestureRecognizer& r) {
    auto s = r.state();
    return s != GestureState::Failed && s != GestureState::Cancelled;
}

bool deliver(GestureRecognizer& r, const Touch& touch) {
    switch (touch.phase) {
        case TouchPhase::Began:
            return r.touchBegan(touch);
        case TouchPhase::Moved:
            return r.touchMoved(touch);
        case TouchPhase::Ended:
            return r.touchEnded(touch);
        case TouchPhase::Cancelled:
            r.touchCancelled(touch);
            return false;
    }
    return false;
}

}  // namespace

std::shared_ptr<View> TouchDispatcher::dispatch(const std::shared_ptr<View>& root,
                                                const Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        if (tracking_) {
            // A new touch while one is under way: the old one was lost somewhere.
            Touch lost = touch;
            lost.phase = TouchPhase::Cancelled;
            // The recursive call cancels and finishes the old touch before the new hit test.
            dispatch(root, lost);
        }
        if (!root) return nullptr;
        begin(root, touch);
        // A touch that hits no view is not tracked, so its later phases are ignored.
        if (!tracking_) return nullptr;
    } else if (!tracking_) {
        return nullptr;
    }
    // Taken before delivery because finish clears view_; the hit view is returned to the caller.
    auto target = view_;
    deliverToRecognizers(touch);
    deliverToView(touch);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled) finish();
    return target;
}

void TouchDispatcher::begin(const std::shared_ptr<View>& root, const Touch& touch) {
    // Subtracting the root's origin turns the location into root coordinates for hitTest.
    Point local{touch.location.x - root->frame().x(), touch.location.y - root->frame().y()};
    view_ = root->hitTest(local);
    recognizers_.clear();
    winner_.reset();
    viewHasTouch_ = false;
    viewBlocked_ = false;
    if (!view_) return;
    tracking_ = true;
    // Collected from the hit view outward, so inner recognizers get the first chance to claim; the
    // walk stops at root.
    for (auto v = view_; v; v = v->superview()) {
        for (const auto& r : v->gestureRecognizers()) {
            if (!r || !r->isEnabled()) continue;
            bool allowed = true;
            // Any view between the hit view and v can veto v's recognizer.
            for (auto w = view_; w && w != v; w = w->superview()) {
                if (!w->allowsAncestorGesture(*r)) {
                    allowed = false;
                    break;
                }
            }
            if (!allowed) continue;
            // A tap counting towards a double tap keeps its count across touches.
            if (r->state() != GestureState::Possible) r->reset();
            recognizers_.push_back(r);
        }
        if (v == root) break;
    }
}

void TouchDispatcher::deliverToRecognizers(const Touch& touch) {
    if (winner_) {
        deliver(*winner_, touch);
        return;
    }
    // Iterates a copy so recognizers_ may change during delivery.
    for (const auto& r : std::vector(recognizers_)) {
        if (!isActive(*r)) continue;
        // A true result claims the touch; the first claimant in collection order wins.
        if (deliver(*r, touch)) {
            winner_ = r;
            break;
        }
    }
    if (!winner_) return;
    Touch cancel = touch;
    cancel.phase = TouchPhase::Cancelled;
    for (const auto& r : recognizers_) {
        if (r != winner_ && isActive(*r)) r->touchCancelled(cancel);
    }
    if (heldBegan_ && winner_->delaysTouchesBegan()) {
        // The view never learnt of this touch and will not.
        heldBegan_.reset();
        viewBlocked_ = true;
    }
    if (winner_->cancelsTouchesInView()) {
        viewBlocked_ = true;
        if (viewHasTouch_) {
            viewHasTouch_ = false;
            view_->touchCancelled(cancel);
        }
    }
}

// True while any still-active recognizer delays Began to the view.
bool TouchDispatcher::delayed() const {
    for (const auto& r : recognizers_) {
        if (r->delaysTouchesBegan() && isActive(*r)) return true;
    }
    return false;
}

void TouchDispatcher::deliverToView(const Touch& touch) {
    if (viewBlocked_ || !view_) return;
    if (touch.phase == TouchPhase::Began && delayed()) {
        heldBegan_ = touch;
        return;
    }
    if (heldBegan_) {
        if (touch.phase == TouchPhase::Cancelled) {
            heldBegan_.reset();
            return;
        }
        // Moves stay held while a delaying recognizer is active; an Ended or a later Move sends
        // the held Began first, then the current phase.
        if (touch.phase == TouchPhase::Moved && delayed()) return;
        Touch began = *heldBegan_;
        heldBegan_.reset();
        viewHasTouch_ = true;
        auto keep = view_;
        keep->touchBegan(began);
        // The view's touchBegan can block it or end tracking, so this is checked again.
        if (viewBlocked_ || !view_) return;
    }
    switch (touch.phase) {
        case TouchPhase::Began:
            viewHasTouch_ = true;
            view_->touchBegan(touch);
            break;
        case TouchPhase::Moved:
            if (viewHasTouch_) view_->touchMoved(touch);
            break;
        case TouchPhase::Ended:
            if (viewHasTouch_) view_->touchEnded(touch);
            viewHasTouch_ = false;
            break;
        case TouchPhase::Cancelled:
            if (viewHasTouch_) view_->touchCancelled(touch);
            viewHasTouch_ = false;
            break;
    }
}

// Resets recognizers that left Possible, as begin does, and clears every per-touch field so the
// next Began starts afresh.
void TouchDispatcher::finish() {
    for (const auto& r : recognizers_) {
        if (r->state() != GestureState::Possible) r->reset();
    }
    recognizers_.clear();
    winner_.reset();
    view_.reset();
    tracking_ = false;
    viewHasTouch_ = false;
    viewBlocked_ = false;
    heldBegan_.reset();
}

}  // namespace ui
