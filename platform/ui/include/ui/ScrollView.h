#pragma once

#include <cstdint>
#include <memory>

#include "ui/ScrollViewDelegate.h"
#include "ui/View.h"

namespace ui {

class PanGestureRecognizer;
class RefreshFooter;
class RefreshHeader;

// A view whose bounds origin is the content offset, moved by dragging.
//
// Its own pan recogniser takes drags along an axis it can scroll (so that a horizontal pager
// inside a vertical list leaves vertical drags to the list) and cancels the touch for the view
// under the finger. A drag moves the offset with the finger, kept within the content (and the
// insets). On release: with paging the content snaps to the nearest page, or to the next one in
// the direction of a flick; without paging a flick glides on a little. Both run as animations on
// the run loop's clock and end with didEndDecelerating.
//
// The content stays within its edges, except where a pull control sits (a refresh header above,
// a load-more footer below): there a drag pulls it past the edge at half the finger's pace, and
// it springs back on release unless the control starts.
class ScrollView : public View {
public:
    ScrollView() = default;
    explicit ScrollView(Rect frame) : View(frame) {}
    ~ScrollView() override;
    std::string typeName() const override { return "ScrollView"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(EdgeInsets insets);

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }

    // Held weakly (ui::WeakDelegate): a view or view controller that goes is dropped.
    ScrollViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }

    // Pull controls (RefreshControl.h): added as subviews; null takes one away.
    const std::shared_ptr<RefreshHeader>& refreshHeader() const { return refreshHeader_; }
    void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
    const std::shared_ptr<RefreshFooter>& refreshFooter() const { return refreshFooter_; }
    void setRefreshFooter(std::shared_ptr<RefreshFooter> footer);

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    // The offsets a drag may reach.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    // Whether the content is larger than the bounds (or bounces anyway) along each axis.
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    std::shared_ptr<View> hitTest(Point p) override;
    void didMoveToSuperview() override;
    void layoutSubviews() override;

    // The content area drawn from now until the offset's animation ends: the bounds, and every
    // offset a running animation passes through on its way (a glide, a spring back).
    Rect sweptBounds() const;

protected:
    // Called whenever the offset changes, after the delegate's didScroll (tables lay out rows).
    // An animated change calls it once, with the offset where the animation ends.
    virtual void didChangeContentOffset() {}
    // Called when an animated change of the offset has run to its end.
    virtual void didEndAnimatedMove() {}

private:
    void installPan();
    void handlePan(PanGestureRecognizer& pan);
    void endDrag(Point velocity);
    void moveTo(Point offset, bool notify = true);
    void animateTo(Point target, double duration, bool decelerating);
    Point clamp(Point offset) const;
    // Where a drag may take the content: within its edges, or past one with a pull control.
    Point dragLimit(Point offset) const;
    void placePullControls();

    Size contentSize_;
    EdgeInsets contentInset_;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    WeakDelegate<ScrollViewDelegate> delegate_;
    bool dragging_ = false;
    bool decelerating_ = false;
    Point dragStartOffset_;
    uint64_t motion_ = 0;  // which animation is current; a newer one or a drag supersedes it
    std::shared_ptr<PanGestureRecognizer> pan_;
    std::shared_ptr<RefreshHeader> refreshHeader_;
    std::shared_ptr<RefreshFooter> refreshFooter_;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

}  // namespace ui
