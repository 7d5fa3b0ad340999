/*
 * Implements the view tree: frame and bounds geometry, subviews owned through shared_ptr with weak
 * links back to superviews, hit testing, coordinate conversion, autoresizing, lazy layout, damage
 * and display requests to the owning Window, and implicit property animations. The geometry and
 * visibility setters damage the area the view covers now before changing anything. They then
 * record an animation when an animate block is open, store the value and ask for display.
 * setNeedsLayout flags the view and marks each ancestor's subtree flag, so layoutIfNeeded walks
 * only the flagged branches. Animations are kept per property: the model value changes at once,
 * and the presentation getters interpolate the newest unfinished animation at a given time.
 */
#include "ui/View.h"

#include <algorithm>
#include <atomic>

#include "foundation/RunLoop.h"
#include "ui/DisplayState.h"
#include "ui/FirstResponder.h"
#include "ui/GestureRecognizer.h"
#include "ui/LayoutProperty.h"
#include "ui/Window.h"

namespace ui {

namespace {

// The animation block open now, if any (main thread only).
struct AnimationContext {
    double duration = 0;
    // An absolute run-loop time (now plus the delay), not an offset.
    double start = 0;
    bool open = false;
};
// A single context made on first use. animate and performWithoutAnimation save and restore it, so
// nested blocks see their own settings and the outer block resumes afterwards.
AnimationContext& currentAnimation() {
    static AnimationContext context;
    return context;
}

// Specialised below for double, Rect and Color, the value types that the properties record.
template <class T>
T interpolate(const T& from, const T& to, double t);

template <>
double interpolate(const double& from, const double& to, double t) {
    // t = 0 gives `from` and t = 1 gives `to`. Example: from 10 to 30 at t 0.25 gives 15.
    return from + (to - from) * t;
}
template <>
Rect interpolate(const Rect& a, const Rect& b, double t) {
    // All four components move on their own straight lines, so origin and size change together.
    return {interpolate(a.x(), b.x(), t), interpolate(a.y(), b.y(), t),
            interpolate(a.width(), b.width(), t), interpolate(a.height(), b.height(), t)};
}
template <>
Color interpolate(const Color& a, const Color& b, double t) {
    return {interpolate(a.red, b.red, t), interpolate(a.green, b.green, t),
            interpolate(a.blue, b.blue, t), interpolate(a.alpha, b.alpha, t)};
}

// Passes over the tree before `layoutIfNeeded` gives up on a layout that keeps asking for more
// (each pass lays out only what asked since the one before).
constexpr int kMaxLayoutPasses = 8;

// One axis of autoresizing: the superview's length went from `before` to `after`; the view
// spans [origin, origin + length). The change goes to the flexible parts in proportion to their
// lengths before it, or evenly when those are all zero.
void autoresizeAxis(double before, double after, bool flexibleLead, bool flexibleSize,
                    bool flexibleTrail, double& origin, double& length) {
    // Example: the superview width goes from 100 to 150, and the view sits at x 10 with width 40,
    // with a flexible left margin and width. Then lead 10, size 40, trail 50 and total 50. The
    // origin gets 50*10/50 = 10 and the width 50*40/50 = 40, giving x 20 and width 80. The
    // trailing margin stays 50.
    double delta = after - before;
    int flexible = int(flexibleLead) + int(flexibleSize) + int(flexibleTrail);
    // With no change or nothing flexible, the frame keeps its values.
    if (delta == 0 || flexible == 0) return;
    // A part that is negative (the view sticks out past an edge) weighs zero in the split.
    double lead = std::max(0.0, origin);
    double size = std::max(0.0, length);
    double trail = std::max(0.0, before - origin - length);
    double total =
        (flexibleLead ? lead : 0) + (flexibleSize ? size : 0) + (flexibleTrail ? trail : 0);
    auto share = [&](bool on, double part) {
        if (!on) return 0.0;
        // When every flexible part has zero length, each flexible part gets an equal share, delta
        // / flexible.
        return total > 0 ? delta * part / total : delta / flexible;
    };
    origin += share(flexibleLead, lead);
    // The width is clamped at zero when shrinking. The trailing margin is never set directly: it
    // is whatever the new origin and length leave of the superview's length.
    length = std::max(0.0, length + share(flexibleSize, size));
}

template <class T>
T presentation(const std::vector<PropertyAnimation>& animations, const std::string& property,
               const T& model, double time) {
    // Newest first, so a later animation of the same property overrides earlier ones while it
    // runs.
    for (auto it = animations.rbegin(); it != animations.rend(); ++it) {
        if (it->property != property) continue;
        // Finished animations are skipped; once all have ended, the model value shows.
        if (time >= it->start + it->duration) continue;
        // Before a delayed start, t clamps to 0, so the old value shows. Example: start 1.0,
        // duration 0.5 and time 1.2 give t 0.4.
        double t = it->duration > 0 ? std::clamp((time - it->start) / it->duration, 0.0, 1.0) : 1.0;
        // std::get throws if the stored value is not a T. Each property name here is recorded with
        // a single type: Rect for frame and bounds, double for alpha, Color for backgroundColor.
        return interpolate(std::get<T>(it->from), std::get<T>(it->to), t);
    }
    return model;
}

}  // namespace

View::View() = default;
View::View(Rect frame) : frame_(frame) {}
View::~View() = default;

// The damage is taken first, so the old drawn area gets repainted. recordAnimation sees the old
// frame as its start value.
void View::setFrame(Rect frame) {
    if (frame == frame_) return;
    damageDrawnArea();
    recordAnimation("frame", frame_, frame);
    Size oldSize = frame_.size;
    frame_ = frame;
    // Only a size change resizes subviews and asks for layout; a pure move only redraws.
    if (frame.size != oldSize) {
        if (autoresizesSubviews_) resizeSubviews(oldSize);
        setNeedsLayout();
    }
    setNeedsDisplay();
}

void View::resizeSubviews(Size oldSize) {
    // Iterates over a copy, because a subview's setFrame may run code that changes this view's
    // subviews.
    for (auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) {
        unsigned mask = sub->autoresizingMask_;
        if (mask == AutoresizingNone) continue;
        Rect f = sub->frame_;
        double x = f.x(), width = f.width(), y = f.y(), height = f.height();
        autoresizeAxis(oldSize.width, frame_.width(), mask & AutoresizingFlexibleLeftMargin,
                       mask & AutoresizingFlexibleWidth, mask & AutoresizingFlexibleRightMargin, x,
                       width);
        autoresizeAxis(oldSize.height, frame_.height(), mask & AutoresizingFlexibleTopMargin,
                       mask & AutoresizingFlexibleHeight, mask & AutoresizingFlexibleBottomMargin,
                       y, height);
        // Goes through setFrame, so the subview in turn damages, records an animation when a block
        // is open, and resizes its own subviews.
        sub->setFrame({x, y, width, height});
    }
}

void View::setBoundsOrigin(Point origin) {
    if (origin == boundsOrigin_) return;
    damageDrawnArea();
    // Recorded as a Rect; presentationBounds reads only its origin.
    recordAnimation("bounds", bounds(), Rect(origin.x, origin.y, frame_.width(), frame_.height()));
    boundsOrigin_ = origin;
    setNeedsDisplay();
}

void View::setCenter(Point center) {
    setFrame({center.x - frame_.width() / 2, center.y - frame_.height() / 2, frame_.width(),
              frame_.height()});
}

void View::setBackgroundColor(Color color) {
    if (color == backgroundColor_) return;
    recordAnimation("backgroundColor", backgroundColor_, color);
    backgroundColor_ = color;
    setNeedsDisplay();
}

void View::setAlpha(double alpha) {
    // Clamped before the equality check, so setting 1.5 when alpha is already 1 does nothing.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    damageDrawnArea();
    recordAnimation("alpha", alpha_, alpha);
    alpha_ = alpha;
    setNeedsDisplay();
}

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    // Hiding damages the area the view leaves; showing it again only asks for display.
    if (hidden) damageDrawnArea();
    hidden_ = hidden;
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips) {
    if (clips == clipsToBounds_) return;
    damageDrawnArea();
    clipsToBounds_ = clips;
    setNeedsDisplay();
}

void View::setCornerRadius(double radius) {
    // No equality check or damage here: every call asks for display.
    cornerRadius_ = radius;
    setNeedsDisplay();
}

void View::setBorder(double width, Color color) {
    borderWidth_ = width;
    borderColor_ = color;
    setNeedsDisplay();
}

void View::setShadow(const Shadow& shadow) {
    if (shadow == shadow_) return;
    damageDrawnArea();
    shadow_ = shadow;
    setNeedsDisplay();
}

void View::addSubview(const std::shared_ptr<View>& view) {
    // Appending makes it the frontmost subview, which hitTest tries first.
    insertSubview(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, size_t index) {
    if (!view || view.get() == this) return;
    // Keeps the view alive while it is erased from this list or taken from its old superview,
    // before it is inserted again.
    auto keep = view;
    if (view->superview().get() == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        size_t old = static_cast<size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // A reorder within the same parent: erasing shifts later indices down by one. Example:
        // moving b in [a, b, c, d] to index 3 leaves [a, c, d], then inserts at 2, giving [a, c,
        // b, d].
        if (index > old) --index;
    } else {
        view->removeFromSuperview();
    }
    // An index past the end clamps to the end.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
    // Compared before superview_ is set, while the view still reports its old window (or none
    // after a removal).
    bool windowChanged = view->window() != window();
    view->superview_ = weak_from_this();
    view->didMoveToSuperview();
    if (windowChanged) view->notifyWindowChanged();
    if (window()) FirstResponder::viewEnteredWindow(*view);
    view->setNeedsDisplay();
    // The newcomer (and whatever it holds) is laid out in the next pass, and so is this view,
    // whose layout may place it.
    if (view->needsLayout()) view->markAncestorsForLayout();
    setNeedsLayout();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view) {
    // Ignored for any view that is not a direct subview.
    if (view && view->superview().get() == this) insertSubview(view, subviews_.size());
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view) {
    if (view && view->superview().get() == this) insertSubview(view, 0);
}

void View::removeFromSuperview() {
    auto parent = superview();
    if (!parent) return;
    // The parent's vector may hold the last strong reference to this view.
    auto keep = shared_from_this();
    // Damaged while still attached, so the drawn area is found in the window the view is leaving.
    damageDrawnArea();
    // Read before superview_ is cleared, since window() walks up to the root.
    bool wasInWindow = window() != nullptr;
    auto& siblings = parent->subviews_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
    superview_.reset();
    didMoveToSuperview();
    if (wasInWindow) {
        notifyWindowChanged();
        FirstResponder::viewLeftWindow(*this);
    }
}

bool View::isDescendantOf(const View& ancestor) const {
    // A view counts as its own descendant.
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (v == &ancestor) return true;
    }
    return false;
}

std::shared_ptr<View> View::viewWithTag(int tag) {
    // Depth first: this view, then its subviews from back to front; the first match wins.
    // findByName searches in the same order.
    if (tag_ == tag) return shared_from_this();
    for (auto& sub : subviews_) {
        if (auto found = sub->viewWithTag(tag)) return found;
    }
    return nullptr;
}

std::shared_ptr<View> View::findByName(const std::string& name) {
    if (name_ == name) return shared_from_this();
    for (auto& sub : subviews_) {
        if (auto found = sub->findByName(name)) return found;
    }
    return nullptr;
}

Window* View::window() const {
    const View* v = this;
    while (auto parent = v->superview_.lock()) v = parent.get();
    return v->window_;
}

bool View::isVisibleInTree() const {
    for (auto v = this; v; v = v->superview_.lock().get()) {
        // A hidden view, or one with alpha under 0.01, anywhere up the chain makes this view
        // invisible.
        if (v->hidden_ || v->alpha_ < 0.01) return false;
    }
    return true;
}

Point View::convertToView(Point p, const View* other) const {
    // Up to the root, then down into `other`.
    Point q = p;
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (v == other) return q;
        // Each step up adds the frame origin minus the bounds origin, moving from a view's bounds
        // coordinates to its superview's. The climb stops early when `other` is an ancestor.
        q.x += v->frame_.x() - v->boundsOrigin_.x;
        q.y += v->frame_.y() - v->boundsOrigin_.y;
        // The root's own frame origin counts as the window's origin.
    }
    if (!other) return q;
    // For a view that is not an ancestor, both sides are taken to root coordinates and subtracted.
    // Example: this view's origin at (10, 0) in the root and other's at (40, 0), so p (5, 5)
    // becomes (-25, 5).
    return other->convertFromView(p, this);
}

Point View::convertFromView(Point p, const View* other) const {
    // A null `other` means `p` is already in root coordinates.
    Point inRoot = other ? other->convertToView(p, nullptr) : p;
    Point mine = convertToView({0, 0}, nullptr);
    return {inRoot.x - mine.x, inRoot.y - mine.y};
}

Rect View::convertRectToView(Rect r, const View* other) const {
    // Conversion is a pure translation, so the size carries over unchanged.
    Point origin = convertToView(r.origin, other);
    return {origin.x, origin.y, r.width(), r.height()};
}

bool View::pointInside(Point p) const {
    // Half-open: a width of 100 accepts x from 0 up to, but not including, 100.
    return p.x >= 0 && p.y >= 0 && p.x < frame_.width() && p.y < frame_.height();
}

std::shared_ptr<View> View::hitTest(Point p) {
    // Hidden, nearly transparent or non-interactive views are never hit, and neither is anything
    // inside them.
    if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled_) return nullptr;
    bool inside = pointInside(p);
    // Without clipping, subviews that reach past this view can still be hit outside its own area.
    if (!inside && clipsToBounds_) return nullptr;
    // Front to back: the last subview is drawn on top, so it is tried first.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto& sub = *it;
        // Moves the point into the subview's frame, allowing for this view's bounds origin.
        Point local{p.x - sub->frame_.x() + boundsOrigin_.x,
                    p.y - sub->frame_.y() + boundsOrigin_.y};
        if (auto hit = sub->hitTest(local)) return hit;
    }
    // A point outside an unclipped view that hits no subview falls through to the views behind it.
    return inside ? shared_from_this() : nullptr;
}

void View::setNeedsLayout() {
    needsLayout_ = true;
    markAncestorsForLayout();
    setNeedsDisplay();
}

void View::markAncestorsForLayout() {
    // An ancestor marked already has its own ancestors marked.
    for (auto p = superview_.lock(); p && !p->subtreeNeedsLayout_; p = p->superview_.lock()) {
        p->subtreeNeedsLayout_ = true;
    }
}

void View::layoutIfNeeded() {
    // Stops after kMaxLayoutPasses even if the flags are still set; whatever remains waits for a
    // later call.
    for (int pass = 0; pass < kMaxLayoutPasses && needsLayout(); ++pass) layoutSubtree();
}

void View::layoutSubtree() {
    auto keep = weak_from_this().lock();  // a layoutSubviews may drop the last owner
    if (needsLayout_) {
        // Cleared before layoutSubviews, so if that call asks for layout again, the next pass sees
        // the request instead of it being erased.
        needsLayout_ = false;
        layoutSubviews();
    }
    if (!subtreeNeedsLayout_) return;
    // Cleared before the children run. markAncestorsForLayout stops at ancestors that are already
    // marked, so a child asking again during its layout can still re-mark this view for the next
    // pass.
    subtreeNeedsLayout_ = false;
    for (auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) {
        // A layout above may have taken it out of this view meanwhile.
        if (sub->superview_.lock().get() == this && sub->needsLayout()) sub->layoutSubtree();
    }
}

void View::sizeToFit() {
    // Offers the current size as the proposal; the origin stays where it is.
    Size size = sizeThatFits({frame_.width(), frame_.height()});
    setFrame({frame_.x(), frame_.y(), size.width, size.height});
}

Window* View::stampChange() {
    // One counter shared by all views, so each change gets a larger number than any change before
    // it.
    static uint64_t stamps = 0;
    uint64_t stamp = ++stamps;
    View* view = this;
    for (;;) {
        // Every view up to the root gets the same stamp, so an ancestor's stamp is at least as new
        // as any change below it. Returns the root's window, or null when the tree is in none.
        view->changeStamp_ = stamp;
        auto parent = view->superview_.lock();
        if (!parent) return view->window_;
        view = parent.get();
    }
}

void View::setNeedsDisplay() {
    // Asked already this frame: stamped then, and drawn where it is at the frame.
    if (displayAskedOf_ && displayAskedOf_ == window()) return;
    Window* shownIn = stampChange();
    // Outside a window, nothing is asked, though the stamps still record the change.
    if (!shownIn) return;
    auto self = weak_from_this();
    if (self.expired()) return;  // still being made: it is drawn when it joins a window
    // Until the view sits in a different window, later calls return early at the top.
    displayAskedOf_ = shownIn;
    shownIn->askToDisplay(std::move(self));
}

Rect View::drawnBounds() const {
    Rect own = bounds();
    // Without a visible shadow, the drawn area is just the bounds.
    if (shadow_.opacity <= 0 || shadow_.color.isClear()) return own;
    // The renderer blurs the cast shape by up to half the radius past its edge.
    Rect cast = shadow_.path ? shadow_.path->offsetBy(boundsOrigin_.x, boundsOrigin_.y) : own;
    cast = cast.offsetBy(shadow_.offset.width, shadow_.offset.height);
    // Example: a radius of 10 grows the cast rectangle by 6 on every side.
    double blur = shadow_.radius / 2 + 1;
    return own.unionWith(cast.insetBy(-blur, -blur));
}

Rect View::drawnExtent() const {
    Point scroll = boundsOrigin_;
    // Moved from bounds coordinates to the view's own frame-relative space, with its origin at the
    // top left.
    Rect own = drawnBounds().offsetBy(-scroll.x, -scroll.y);
    Rect held;
    for (const auto& sub : subviews_) {
        // Hidden or nearly transparent subviews add nothing, and neither do their subtrees.
        if (sub->hidden_ || sub->alpha_ < 0.01) continue;
        held = held.unionWith(
            sub->drawnExtent().offsetBy(sub->frame_.x() - scroll.x, sub->frame_.y() - scroll.y));
    }
    // Clipping trims only what the subviews add; this view's own shadow may still reach outside.
    if (clipsToBounds_) held = held.intersection({0, 0, frame_.width(), frame_.height()});
    return own.unionWith(held);
}

Rect View::rectInWindow(Rect rect) const {
    // `rect` moves from a view's bounds coordinates to its superview's at each step up.
    const View* view = this;
    for (;;) {
        // An invisible view or an empty rectangle anywhere up the chain means nothing shows.
        if (view->hidden_ || view->alpha_ < 0.01 || rect.isEmpty()) return {};
        rect = rect.offsetBy(-view->boundsOrigin_.x, -view->boundsOrigin_.y);
        if (view->clipsToBounds_) {
            rect = rect.intersection({0, 0, view->frame_.width(), view->frame_.height()});
        }
        auto parent = view->superview_.lock();
        // The root is drawn at the window's top left, whatever its frame says.
        if (!parent) return view->window_ ? rect : Rect();
        rect = rect.offsetBy(view->frame_.x(), view->frame_.y());
        view = parent.get();
    }
}

void View::damageDrawnArea() {
    Window* shownIn = stampChange();
    if (!shownIn) return;
    Rect extent = drawnExtent();
    auto parent = superview_.lock();
    // The extent is frame-relative, so adding the frame origin puts it in the parent's bounds
    // space before the climb. A root has no parent: its extent is used as it is, unless the root
    // is invisible.
    Rect where = parent ? parent->rectInWindow(extent.offsetBy(frame_.x(), frame_.y()))
                        : (hidden_ || alpha_ < 0.01 ? Rect() : extent);
    shownIn->addDamage(where);
}

void View::notifyWindowChanged() {
    didMoveToWindow();
    // The parent is told before its children, depth first, iterating over a copy of the list.
    for (auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) sub->notifyWindowChanged();
}

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // The recogniser keeps only a weak link back; the view holds it strongly in its list.
    recognizer->view_ = weak_from_this();
    gestureRecognizers_.push_back(recognizer);
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto& list = gestureRecognizers_;
    list.erase(std::remove(list.begin(), list.end(), recognizer), list.end());
    // Clears the link even when the recogniser was not in the list.
    if (recognizer) recognizer->view_.reset();
}

void View::animate(double duration, const std::function<void()>& changes,
                   std::function<void(bool)> completion, double delay) {
    auto& loop = foundation::RunLoop::main();
    auto& context = currentAnimation();
    AnimationContext saved = context;
    // The start is now plus the delay. A zero or negative duration leaves the block closed, so
    // changes made in it record no animation.
    context = {duration, loop.now() + delay, duration > 0};
    if (changes) changes();
    // Restored right away: the block is open only while `changes` runs, and a nested call gives
    // back the outer settings.
    context = saved;
    double end = loop.now() + delay + std::max(0.0, duration);
    // The completion is scheduled for the end time. With no duration and no delay, it is posted to
    // the run loop instead of being called here. Either way it receives true.
    if (duration > 0 || delay > 0) {
        loop.addAnimation(end, [completion = std::move(completion)] {
            if (completion) completion(true);
        });
    } else if (completion) {
        loop.post([completion = std::move(completion)] { completion(true); });
    }
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
    auto& context = currentAnimation();
    AnimationContext saved = context;
    // An empty context has `open` false, so setters called inside record nothing.
    context = {};
    if (changes) changes();
    context = saved;
}

void View::recordAnimation(const std::string& property, PropertyAnimation::Value from,
                           PropertyAnimation::Value to) {
    auto& context = currentAnimation();
    if (!context.open) return;
    double now = foundation::RunLoop::main().now();
    // Forget animations that have ended.
    std::erase_if(animations_,
                  [now](const PropertyAnimation& a) { return now >= a.start + a.duration; });
    animations_.push_back(
        {property, std::move(from), std::move(to), context.start, context.duration});
    DisplayState::noteMotion(*this, context.start + context.duration);
}

void View::removeAllAnimations() {
    animations_.clear();
}

void View::removeAnimations(const std::string& property) {
    std::erase_if(animations_, [&](const PropertyAnimation& a) { return a.property == property; });
}

Rect View::presentationFrame(double time) const {
    return presentation(animations_, "frame", frame_, time);
}

Rect View::presentationBounds(double time) const {
    Rect model = bounds();
    // Only the origin animates; the size always follows the current frame.
    Point origin = presentation(animations_, "bounds", model, time).origin;
    return {origin.x, origin.y, model.width(), model.height()};
}

double View::presentationAlpha(double time) const {
    return presentation(animations_, "alpha", alpha_, time);
}

Color View::presentationBackgroundColor(double time) const {
    return presentation(animations_, "backgroundColor", backgroundColor_, time);
}

void View::setWindowRecursively(Window* window) {
    // Set on this view only; the views below find it by walking up in window().
    window_ = window;
    notifyWindowChanged();
}

void View::touchBegan(const Touch& touch) {
    // The default passes the touch to the superview, so touches bubble up until a view overrides
    // these methods.
    if (auto parent = superview()) parent->touchBegan(touch);
}

void View::touchMoved(const Touch& touch) {
    if (auto parent = superview()) parent->touchMoved(touch);
}

void View::touchEnded(const Touch& touch) {
    if (auto parent = superview()) parent->touchEnded(touch);
}

void View::touchCancelled(const Touch& touch) {
    if (auto parent = superview()) parent->touchCancelled(touch);
}

Point GestureRecognizer::locationInView(const View* view) const {
    // lastLocation_ is in root coordinates; convertFromView with null takes it into the view's
    // own.
    return view ? view->convertFromView(lastLocation_, nullptr) : lastLocation_;
}

ViewDescription View::describe() const {
    // No element of its own; a tap recogniser on it takes the taps on what it holds.
    return {.tap = tapOfCaption(*this)};
}

LayoutType View::layoutType() {
    using namespace LayoutProperty;
    // Maps each layout-file property to a value kind, a description of the values it accepts, and
    // a setter. borderWidth and borderColor each pass the other's current value, because setBorder
    // sets both.
    return {
        .name = "View",
        .maker = [] { return View::make(); },
        .properties = {
            {"frame", property<View>(kRect, "[x, y, width, height]",
                                     [](View& v, Rect r) { v.setFrame(r); })},
            {"backgroundColor",
             property<View>(kColor, kColorKind, [](View& v, Color c) { v.setBackgroundColor(c); })},
            {"alpha",
             property<View>(kNumber, "a number", [](View& v, double a) { v.setAlpha(a); })},
            {"hidden",
             property<View>(kBool, "true or false", [](View& v, bool b) { v.setHidden(b); })},
            {"tag",
             property<View>(kInteger, "a whole number", [](View& v, int t) { v.setTag(t); })},
            {"clipsToBounds", property<View>(kBool, "true or false",
                                             [](View& v, bool b) { v.setClipsToBounds(b); })},
            {"cornerRadius",
             property<View>(kNumber, "a number", [](View& v, double r) { v.setCornerRadius(r); })},
            {"borderWidth",
             property<View>(kNumber, "a number",
                            [](View& v, double w) { v.setBorder(w, v.borderColor()); })},
            {"borderColor",
             property<View>(kColor, kColorKind,
                            [](View& v, Color c) { v.setBorder(v.borderWidth(), c); })},
            {"autoresizingMask",
             property<View>([](const LayoutJson& v) { return LayoutValues::autoresizingMask(v); },
                            "a list of \"flexibleLeftMargin\", \"flexibleWidth\", "
                            "\"flexibleRightMargin\", \"flexibleTopMargin\", \"flexibleHeight\", "
                            "\"flexibleBottomMargin\" (each once)",
                            [](View& v, unsigned m) { v.setAutoresizingMask(m); })},
            {"autoresizesSubviews",
             property<View>(kBool, "true or false",
                            [](View& v, bool b) { v.setAutoresizesSubviews(b); })},
            {"userInteractionEnabled",
             property<View>(kBool, "true or false",
                            [](View& v, bool b) { v.setUserInteractionEnabled(b); })},
        }};
}

}  // namespace ui
