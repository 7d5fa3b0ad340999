#pragma once

#include "ui/WeakDelegate.h"

namespace ui {

class ScrollView;

// What a scroll view tells its owner. All optional.
class ScrollViewDelegate : public virtual Delegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content offset changed (by a drag, a glide, or code).
    virtual void didScroll(ScrollView&) {}
    virtual void willBeginDragging(ScrollView&) {}
    // The finger left; `willDecelerate` when the content goes on moving (a glide or a page
    // snap), after which didEndDecelerating follows.
    virtual void didEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void didEndDecelerating(ScrollView&) {}
    // An animated setContentOffset reached its end.
    virtual void didEndScrollingAnimation(ScrollView&) {}
};

}  // namespace ui
