/*
 * Scrolls content by keeping the content offset as the origin of the view's bounds. A pan
 * recognizer is installed on first hit test or superview change; it moves the offset while a
 * finger drags. When the finger lifts, a target is chosen by paging or flick speed and reached
 * through an animated move. Each move of the offset notifies the delegate, both pull controls and
 * the subclass hook. A motion counter, motion_, is raised by every drag, jump and animation, so
 * only the newest animation reports its end.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "foundation/RunLoop.h"
#include "ui/LayoutProperty.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/RefreshControl.h"

namespace ui {

namespace {
// Finger speed (points per second) above which a release counts as a flick.
constexpr double kFlickSpeed = 200;
// How far a flick carries the content: its speed times this many seconds.
constexpr double kGlideSeconds = 0.3;
// Seconds taken by every animated offset change, whether it comes from setContentOffset(animated)
// or from the glide after a drag.
constexpr double kSettleDuration = 0.3;
}  // namespace

ScrollView::~ScrollView() = default;

// The pull controls are placed again because where they sit depends on this view's content and
// insets.
void ScrollView::setContentSize(Size size) {
    contentSize_ = size;
    placePullControls();
    setNeedsDisplay();
}

void ScrollView::setContentInset(EdgeInsets insets) {
    contentInset_ = insets;
    placePullControls();
    setNeedsDisplay();
}

// Replaces any header already shown, taking it out of the view tree; passing null only removes it.
// Vertical bounce is switched on so that even a short list can be pulled.
void ScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) {
    if (refreshHeader_) refreshHeader_->removeFromSuperview();
    refreshHeader_ = std::move(header);
    if (!refreshHeader_) return;
    // Pulled past the edge the control shows; anywhere else it stays out of sight.
    setClipsToBounds(true);
    setAlwaysBounceVertical(true);
    addSubview(refreshHeader_);
    placePullControls();
}

void ScrollView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer) {
    if (refreshFooter_) refreshFooter_->removeFromSuperview();
    refreshFooter_ = std::move(footer);
    if (!refreshFooter_) return;
    setClipsToBounds(true);
    setAlwaysBounceVertical(true);
    addSubview(refreshFooter_);
    placePullControls();
}

void ScrollView::placePullControls() {
    // Through the base, which lets the scroll view in.
    if (refreshHeader_) static_cast<RefreshControl&>(*refreshHeader_).place(*this);
    if (refreshFooter_) static_cast<RefreshControl&>(*refreshFooter_).place(*this);
}

void ScrollView::layoutSubviews() {
    View::layoutSubviews();
    placePullControls();
}

// Insets let the content go past its top and left edges. For example, a top inset of 20 gives a
// minimum y of -20.
Point ScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

// The far edge is the content size plus the far inset, minus the visible size, but never below the
// minimum. For example, content 1000 high with a bottom inset of 50 in 600 of bounds gives 450.
// Content 300 high gives -250, so the minimum is used instead.
Point ScrollView::maximumContentOffset() const {
    Point min = minimumContentOffset();
    return {std::max(min.x, contentSize_.width + contentInset_.right - bounds().width()),
            std::max(min.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

// Dragging this axis is allowed when the content plus its insets is wider than the view, or when
// bounce is forced.
bool ScrollView::canScrollHorizontally() const {
    return alwaysBounceHorizontal_ ||
           contentSize_.width + contentInset_.left + contentInset_.right > bounds().width();
}

bool ScrollView::canScrollVertically() const {
    return alwaysBounceVertical_ ||
           contentSize_.height + contentInset_.top + contentInset_.bottom > bounds().height();
}

Point ScrollView::clamp(Point offset) const {
    Point min = minimumContentOffset();
    Point max = maximumContentOffset();
    return {std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y)};
}

// Without a visible pull control on that side, the offset stops at the edge. Example with a shown
// header: the minimum y is -20 and the finger asks for -80, so the result is -20 - 30 = -50.
Point ScrollView::dragLimit(Point offset) const {
    Point within = clamp(offset);
    // Past an edge with a pull control, the content follows the finger at half its pace.
    bool header = refreshHeader_ && !refreshHeader_->isHidden();
    bool footer = refreshFooter_ && !refreshFooter_->isHidden();
    if (header && offset.y < within.y) within.y -= (within.y - offset.y) / 2;
    if (footer && offset.y > within.y) within.y += (offset.y - within.y) / 2;
    return within;
}

// A jump without animation raises motion_, so the completion of any running glide sees a newer id
// and reports nothing.
void ScrollView::setContentOffset(Point offset, bool animated) {
    if (animated) {
        animateTo(offset, kSettleDuration, false);
        return;
    }
    ++motion_;
    decelerating_ = false;
    // Drawn where the model is, not where an earlier glide would still be heading.
    removeAnimations("bounds");
    moveTo(offset);
}

// Setting the same offset does nothing, so no callbacks fire. When notify is false, only the
// bounds move.
void ScrollView::moveTo(Point offset, bool notify) {
    if (offset == contentOffset()) return;
    setBoundsOrigin(offset);
    if (!notify) return;
    // Holds a strong reference while delegate and control callbacks run, in case one of them drops
    // the last other owner.
    auto keep = weak_from_this().lock();
    // Only the offset glides; what follows it (rows placed, a pull control's state, whatever
    // the delegate does) is set at once, as each frame of the phone's glide sets it.
    View::performWithoutAnimation([&] {
        if (delegate_) delegate_->didScroll(*this);
        if (refreshHeader_) refreshHeader_->scrollViewDidScroll(*this);
        if (refreshFooter_) refreshFooter_->scrollViewDidScroll(*this);
        didChangeContentOffset();
    });
}

// Used for tiling: the current bounds are joined with the start and end rects of every bounds
// animation that is still running. Animations whose time has passed are ignored.
Rect ScrollView::sweptBounds() const {
    Rect swept = bounds();
    double now = foundation::RunLoop::main().now();
    for (const auto& animation : animations()) {
        if (animation.property != "bounds" || now >= animation.start + animation.duration) continue;
        for (const auto* end : {&animation.from, &animation.to}) {
            if (const auto* rect = std::get_if<Rect>(end)) swept = swept.unionWith(*rect);
        }
    }
    return swept;
}

// The id taken here ties the completion to this motion. The decelerating flag decides whether the
// delegate hears didEndDecelerating or didEndScrollingAnimation.
void ScrollView::animateTo(Point target, double duration, bool decelerating) {
    uint64_t id = ++motion_;
    decelerating_ = decelerating;
    std::weak_ptr<View> weak = weak_from_this();
    View::animate(
        duration, [&] { moveTo(target); },
        [weak, id, decelerating](bool) {
            auto self = std::static_pointer_cast<ScrollView>(weak.lock());
            // A later drag or offset change took over this motion.
            if (!self || self->motion_ != id) return;
            self->decelerating_ = false;
            self->didEndAnimatedMove();
            if (!self->delegate_) return;
            if (decelerating) {
                self->delegate_->didEndDecelerating(*self);
            } else {
                self->delegate_->didEndScrollingAnimation(*self);
            }
        });
}

// Runs once per view, and only after a shared_ptr owns it, because the callbacks hold a weak
// reference to it. Before that, weak_from_this is expired and installing is put off to a later
// call.
void ScrollView::installPan() {
    if (pan_ || weak_from_this().expired()) return;
    std::weak_ptr<View> weak = weak_from_this();
    pan_ = std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) {
            self->handlePan(static_cast<PanGestureRecognizer&>(recognizer));
        }
    });
    // Only drags along an axis that scrolls, so a pager inside a list leaves the list its drags.
    pan_->setShouldBegin([weak](const PanGestureRecognizer& pan) {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self || !self->scrollEnabled_) return false;
        Point t = pan.translation();
        bool sideways = std::abs(t.x) >= std::abs(t.y);
        bool h = self->canScrollHorizontally();
        bool v = self->canScrollVertically();
        // For example, a list that scrolls only vertically, dragged by (30, 10), counts the drag
        // as sideways and refuses it, so a horizontal pager inside can take it.
        return (h && v) || (h && sideways) || (v && !sideways);
    });
    addGestureRecognizer(pan_);
}

std::shared_ptr<View> ScrollView::hitTest(Point p) {
    installPan();
    return View::hitTest(p);
}

void ScrollView::didMoveToSuperview() {
    installPan();
    View::didMoveToSuperview();
}

// Began stops any glide and records the starting offset. Changed follows the finger from that
// offset. Ended and Cancelled hand over to endDrag.
void ScrollView::handlePan(PanGestureRecognizer& pan) {
    switch (pan.state()) {
        case GestureState::Began:
            ++motion_;  // a finger stops a glide
            decelerating_ = false;
            removeAnimations("bounds");
            dragging_ = true;
            dragStartOffset_ = contentOffset();
            if (delegate_) delegate_->willBeginDragging(*this);
            break;
        case GestureState::Changed: {
            if (!dragging_) break;
            Point t = pan.translation();
            Point target = dragStartOffset_;
            // The translation is subtracted because moving the finger down shows content above.
            // For example, a start offset of 100 and a finger 40 down gives 60.
            if (canScrollHorizontally()) target.x -= t.x;
            if (canScrollVertically()) target.y -= t.y;
            moveTo(dragLimit(target));
            break;
        }
        case GestureState::Ended:
            if (dragging_) endDrag(pan.velocity());
            break;
        case GestureState::Cancelled:
            // A cancelled drag settles with no speed, so it never glides. With paging it still
            // snaps to the nearest page.
            if (dragging_) endDrag({});
            break;
        default:
            break;
    }
}

// The header is asked first, and the footer only when the header did not start. Then each
// scrollable axis settles: it snaps to a page when paging, or glides when flicked. The target is
// clamped to the content, and an animated deceleration starts only when the target differs from
// where the content stands.
void ScrollView::endDrag(Point velocity) {
    dragging_ = false;
    // A control pulled far enough starts and holds the content open by its height.
    bool started = refreshHeader_ && refreshHeader_->scrollViewWillEndDragging(*this);
    if (!started && refreshFooter_) refreshFooter_->scrollViewWillEndDragging(*this);
    Point current = contentOffset();
    Point target = current;
    // Example with paging: page 320, offset 400, start 320. Here at is 1.25, which rounds to 1. A
    // speed of -500 (finger moving up) picks floor(1.25)+1 = 2, and from is 1, so the limit of
    // 0..2 allows it and the target is 640. Example without paging: offset 500 and speed -1000
    // give 500 + 300 = 800.
    auto settle = [&](double offset, double speed, double page, double start) {
        if (pagingEnabled_) {
            // A zero-sized page leaves the offset where it is.
            if (page <= 0) return offset;
            double at = offset / page;
            double chosen = std::round(at);
            // A flick turns the page the finger was moving towards, one page at most.
            if (speed < -kFlickSpeed) chosen = std::floor(at + 1e-9) + 1;
            if (speed > kFlickSpeed) chosen = std::ceil(at - 1e-9) - 1;
            double from = std::round(start / page);
            chosen = std::clamp(chosen, from - 1, from + 1);
            return chosen * page;
        }
        if (std::abs(speed) > kFlickSpeed) return offset - speed * kGlideSeconds;
        return offset;
    };
    if (canScrollHorizontally()) {
        target.x = settle(current.x, velocity.x, bounds().width(), dragStartOffset_.x);
    }
    if (canScrollVertically()) {
        target.y = settle(current.y, velocity.y, bounds().height(), dragStartOffset_.y);
    }
    // The glide stops at the content edges; a pull control that started is expected to have
    // changed the insets, which moves these edges.
    target = clamp(target);
    bool decelerate = target != current;
    auto keep = weak_from_this().lock();
    if (delegate_) delegate_->didEndDragging(*this, decelerate);
    if (decelerate) animateTo(target, kSettleDuration, true);
}

// When paging is off, only the tap comes from the caption. When paging is on, the view reports as
// a pager, named by the image of the topmost visible subview that covers the middle of the bounds.
ViewDescription ScrollView::describe() const {
    if (!isPagingEnabled()) return {.tap = tapOfCaption(*this)};
    // The page shown is named by the picture in the middle of it; what else it holds is read
    // on its own.
    ViewDescription pager{.kind = ViewKind::Pager, .tap = tapOfCaption(*this)};
    Rect shown = bounds();
    Point middle{shown.midX(), shown.midY()};
    auto& pages = subviews();
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        const View& view = **page;
        // Hidden or almost fully transparent pages, and pages away from the centre, are skipped.
        if (view.isHidden() || view.alpha() < 0.01 || !view.frame().contains(middle)) continue;
        std::string picture = view.describe().imageName;
        if (!picture.empty()) {
            pager.imageName = picture;
            break;
        }
    }
    return pager;
}

// Maps each layout-file key to its setter, along with the kind of value it takes and a hint about
// that value.
LayoutType ScrollView::layoutType() {
    using namespace LayoutProperty;
    return {.name = "ScrollView",
            .base = "View",
            .maker = [] { return View::make<ScrollView>(); },
            .properties = {
                {"contentSize",
                 property<ScrollView>(kSize, "[width, height]",
                                      [](ScrollView& v, Size s) { v.setContentSize(s); })},
                {"contentOffset",
                 property<ScrollView>(kPoint, "[x, y]",
                                      [](ScrollView& v, Point p) { v.setContentOffset(p); })},
                {"contentInset",
                 property<ScrollView>(kInsets, "[top, left, bottom, right]",
                                      [](ScrollView& v, EdgeInsets e) { v.setContentInset(e); })},
                {"pagingEnabled",
                 property<ScrollView>(kBool, "true or false",
                                      [](ScrollView& v, bool b) { v.setPagingEnabled(b); })},
                {"scrollEnabled",
                 property<ScrollView>(kBool, "true or false",
                                      [](ScrollView& v, bool b) { v.setScrollEnabled(b); })},
                {"bounces", property<ScrollView>(kBool, "true or false",
                                                 [](ScrollView& v, bool b) { v.setBounces(b); })},
                {"alwaysBounceVertical",
                 property<ScrollView>(kBool, "true or false",
                                      [](ScrollView& v, bool b) { v.setAlwaysBounceVertical(b); })},
                {"alwaysBounceHorizontal", property<ScrollView>(kBool, "true or false",
                                                                [](ScrollView& v, bool b) {
                                                                    v.setAlwaysBounceHorizontal(b);
                                                                })},
                {"showsHorizontalScrollIndicator",
                 property<ScrollView>(
                     kBool, "true or false",
                     [](ScrollView& v, bool b) { v.setShowsHorizontalScrollIndicator(b); })},
                {"showsVerticalScrollIndicator",
                 property<ScrollView>(
                     kBool, "true or false",
                     [](ScrollView& v, bool b) { v.setShowsVerticalScrollIndicator(b); })},
            }};
}

}  // namespace ui
