/*
 * Shows a map that projects coordinates linearly onto its bounds from a centre and a span. It
 * keeps one mark per annotation, plus one for the user's location. layoutSubviews gives a view to
 * each mark near the visible area, moves views already shown and takes away the rest; views with a
 * reuse identifier are queued for dequeueReusableAnnotationView. Selecting a mark raises its view
 * and shows a call-out whose accessory control reports to the delegate. Deselecting, hiding the
 * view or destroying the map removes that action. A pan gesture moves the region with the finger
 * once the map is owned by a shared_ptr.
 */
#include "ui/MapView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/Control.h"
#include "ui/GestureRecognizer.h"
#include "ui/PanGestureRecognizer.h"

namespace ui {

namespace {

// How far a call-out keeps from the map's edges and from its mark's top.
constexpr double kCalloutMargin = 8;
constexpr double kCalloutGap = 4;

// A span that is zero, negative, NaN or infinite is replaced by the fallback.
double saneSpan(double span, double fallback) {
    return std::isfinite(span) && span > 0 ? span : fallback;
}

}  // namespace

MapView::MapView(Rect frame) : View(frame) {
    setClipsToBounds(true);
    setBackgroundColor(Color::rgb(238, 234, 226));
}

MapView::~MapView() {
    // The call-outs' controls may outlive the map in someone's hands: take the map's actions off.
    hideCallout(userMark_);
    for (auto& mark : marks_) hideCallout(mark);
}

// The animated flag is ignored. A bad span keeps the current one. A non-finite centre rejects the
// whole change, so the delegate is not told.
void MapView::setRegion(CoordinateRegion region, bool) {
    region.span.latitudeDelta = saneSpan(region.span.latitudeDelta, region_.span.latitudeDelta);
    region.span.longitudeDelta = saneSpan(region.span.longitudeDelta, region_.span.longitudeDelta);
    if (!std::isfinite(region.center.latitude) || !std::isfinite(region.center.longitude)) return;
    region_ = region;
    setNeedsLayout();
    if (delegate_) delegate_->regionDidChange(*this);
}

void MapView::setMapType(MapType type) {
    mapType_ = type;
    setNeedsDisplay();
}

void MapView::setShowsUserLocation(bool shows) {
    showsUserLocation_ = shows;
    setNeedsLayout();
}

void MapView::setUserLocationCoordinate(std::optional<Coordinate> coordinate) {
    userLocation_->setLocation(coordinate);
    setNeedsLayout();
}

std::vector<std::shared_ptr<MapAnnotation>> MapView::annotations() const {
    std::vector<std::shared_ptr<MapAnnotation>> all;
    for (const auto& mark : marks_) all.push_back(mark.annotation);
    return all;
}

void MapView::addAnnotation(std::shared_ptr<MapAnnotation> annotation) {
    // Null annotations, and ones already on the map, are ignored. The mark gets its view at the
    // next layout.
    if (!annotation || markOf(*annotation)) return;
    marks_.push_back({std::move(annotation), nullptr, 0});
    setNeedsLayout();
}

void MapView::removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation) {
    if (!annotation) return;
    auto at = std::find_if(marks_.begin(), marks_.end(),
                           [&](const Mark& m) { return m.annotation == annotation; });
    if (at == marks_.end()) return;
    // Deselecting first lets the delegate hear of it while the mark still has its view.
    if (selected_ == annotation) deselectAnnotation(annotation, false);
    hideView(*at);
    marks_.erase(at);
    setNeedsLayout();
}

MapView::Mark* MapView::markOf(const MapAnnotation& annotation) {
    // The user-location annotation maps to its own mark, which is kept outside marks_.
    if (&annotation == userLocation_.get()) return &userMark_;
    for (auto& mark : marks_) {
        if (mark.annotation.get() == &annotation) return &mark;
    }
    return nullptr;
}

const MapView::Mark* MapView::markOf(const MapAnnotation& annotation) const {
    // Shares one lookup; the pointer is handed back as const.
    return const_cast<MapView*>(this)->markOf(annotation);
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(const MapAnnotation& annotation) const {
    const Mark* mark = markOf(annotation);
    return mark ? mark->view : nullptr;
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationView(
    const std::string& identifier) {
    auto found = queue_.find(identifier);
    if (found == queue_.end() || found->second.empty()) return nullptr;
    auto view = found->second.back();
    found->second.pop_back();
    // A dequeued view is reset before it is returned. hideView queues at most 64 per identifier.
    view->prepareForReuse();
    return view;
}

std::vector<std::shared_ptr<MapAnnotation>> MapView::selectedAnnotations() const {
    if (!selected_) return {};
    return {selected_};
}

void MapView::selectAnnotation(const std::shared_ptr<MapAnnotation>& given, bool animated) {
    auto annotation = given;
    if (!annotation || selected_ == annotation) return;
    Mark* mark = markOf(*annotation);
    if (!mark) return;
    // Only one mark is selected at a time, so the old one is let go first.
    if (selected_) deselectAnnotation(selected_, animated);
    // The mark is on the map: it gets its view now, even outside the area shown.
    if (!mark->view) showView(*mark, false);
    // makeView may give no view, and then nothing is selected.
    if (!mark->view) return;
    selected_ = annotation;
    mark->view->setSelectedState(true);
    bringSubviewToFront(mark->view);
    showCallout(*mark);
    // keep holds the view during the delegate call, in case the delegate's changes drop
    // mark->view.
    auto keep = mark->view;
    if (delegate_) delegate_->didSelectAnnotationView(*this, *keep);
}

void MapView::deselectAnnotation(const std::shared_ptr<MapAnnotation>& given, bool) {
    // A copy: the caller may hand in selected_ itself, which is cleared here.
    auto annotation = given;
    if (!annotation || selected_ != annotation) return;
    selected_.reset();
    Mark* mark = markOf(*annotation);
    if (!mark || !mark->view) return;
    mark->view->setSelectedState(false);
    hideCallout(*mark);
    auto keep = mark->view;
    if (delegate_) delegate_->didDeselectAnnotationView(*this, *keep);
    setNeedsLayout();
}

Point MapView::pointForCoordinate(Coordinate c) const {
    Size size = bounds().size;
    // Latitude grows upward, so y is subtracted. For example, with bounds 320 wide and a longitude
    // span of 0.1, a point 0.05 east of the centre lands at x = 160 + 160 = 320, the right edge.
    return {size.width / 2 +
                (c.longitude - region_.center.longitude) / region_.span.longitudeDelta * size.width,
            size.height / 2 -
                (c.latitude - region_.center.latitude) / region_.span.latitudeDelta * size.height};
}

Coordinate MapView::coordinateForPoint(Point p) const {
    Size size = bounds().size;
    // This is the inverse of pointForCoordinate. A map with no area maps every point to its
    // centre.
    if (size.width <= 0 || size.height <= 0) return region_.center;
    return {region_.center.latitude -
                (p.y - size.height / 2) / size.height * region_.span.latitudeDelta,
            region_.center.longitude +
                (p.x - size.width / 2) / size.width * region_.span.longitudeDelta};
}

bool MapView::isShown(const Mark& mark) const {
    // The selected mark always counts as shown, so its view and call-out stay even when it is
    // off-screen.
    if (mark.annotation == selected_) return true;
    Point p = pointForCoordinate(mark.annotation->coordinate());
    Size size = bounds().size;
    Rect area(-kViewMargin, -kViewMargin, size.width + 2 * kViewMargin,
              size.height + 2 * kViewMargin);
    // The area is the bounds grown by kViewMargin on each side. A non-finite projection counts as
    // outside.
    return std::isfinite(p.x) && std::isfinite(p.y) && area.contains(p);
}

std::shared_ptr<AnnotationView> MapView::makeView(
    const std::shared_ptr<MapAnnotation>& annotation) {
    std::shared_ptr<AnnotationView> view;
    // A view is chosen in this order: the delegate's view, then a user-location view, then a
    // queued pin, then a new pin.
    if (delegate_) view = delegate_->viewForAnnotation(*this, annotation);
    if (view) return view;
    if (annotation == userLocation_) return std::make_shared<UserLocationView>(annotation);
    auto pin = dequeueReusableAnnotationView("pin");
    if (!pin) pin = std::make_shared<PinAnnotationView>(annotation, "pin");
    pin->setAnnotation(annotation);
    return pin;
}

void MapView::showView(Mark& mark, bool firstTime) {
    auto view = makeView(mark.annotation);
    if (!view) return;
    // Even a view from the delegate is bound to this mark's annotation.
    view->setAnnotation(mark.annotation);
    mark.view = view;
    addSubview(view);
    placeView(mark);
    auto* pin = dynamic_cast<PinAnnotationView*>(view.get());
    // A pin drops only on its first appearance during layout. Selection passes false, so a pin
    // selected while off-screen does not drop.
    if (firstTime && pin && pin->animatesDrop()) {
        // Falls from above the map into place.
        Rect end = view->frame();
        // The view starts higher by its maxY, so its bottom sits at the map's top edge. For
        // example, a frame ending at y 120 starts 120 points higher.
        view->setFrame(end.offsetBy(0, -end.maxY()));
        View::animate(PinAnnotationView::kDropDuration, [&] { view->setFrame(end); });
    }
}

void MapView::hideView(Mark& mark) {
    if (!mark.view) return;
    hideCallout(mark);
    auto view = std::move(mark.view);
    mark.view.reset();
    view->removeFromSuperview();
    view->removeAllAnimations();
    // Views without a reuse identifier are simply released. Others are queued, up to 64 per
    // identifier, and any beyond that are released.
    if (view->reuseIdentifier().empty()) return;
    auto& queued = queue_[view->reuseIdentifier()];
    if (queued.size() < 64) queued.push_back(std::move(view));
}

void MapView::placeView(Mark& mark) {
    auto& view = *mark.view;
    Point p = pointForCoordinate(mark.annotation->coordinate());
    Size size = view.frame().size;
    Point offset = view.centerOffset();
    // The view is centred on the projected point and shifted by its centre offset. For example, a
    // 20×40 view at point (100, 200) with offset (0, −20) gets origin (90, 160).
    view.setFrame({p.x + offset.x - size.width / 2, p.y + offset.y - size.height / 2, size.width,
                   size.height});
    if (auto& callout = view.calloutView()) {
        Size c = callout->frame().size;
        // The call-out is positioned in the mark view's terms: its left edge at calloutX, and its
        // bottom kCalloutGap above the view's top.
        callout->setFrame({mark.calloutX, -c.height - kCalloutGap, c.width, c.height});
    }
}

void MapView::showCallout(Mark& mark) {
    auto& view = *mark.view;
    std::string title = mark.annotation->title();
    // No call-out is shown if the view doesn't allow one or the annotation has no title.
    if (!view.canShowCallout() || title.empty()) return;
    auto callout = std::make_shared<CalloutView>();
    auto accessory = view.rightCalloutAccessoryView();
    callout->configure(title, mark.annotation->subtitle(), accessory,
                       bounds().width() - 2 * kCalloutMargin);
    view.setCallout(callout);
    // Above the mark's view, centred on it, kept within the map's width where it shows.
    placeView(mark);
    double width = callout->frame().width();
    double x = view.frame().midX() - width / 2;
    // For example, with a map 320 wide, a call-out 200 wide and the mark centred at x 300, x
    // starts at 200 and is clamped to 320 − 8 − 200 = 112. If the call-out is wider than the map
    // less both margins, the upper bound falls back to the margin.
    x = std::clamp(x, kCalloutMargin,
                   std::max(kCalloutMargin, bounds().width() - kCalloutMargin - width));
    mark.calloutX = x - view.frame().x();
    if (auto* control = dynamic_cast<Control*>(accessory.get())) {
        // Weak captures let the control outlive the map and the mark's view; once either is gone,
        // the action does nothing.
        std::weak_ptr<View> weakMap = weak_from_this();
        std::weak_ptr<View> weakView = mark.view;
        mark.accessoryAction =
            control->addAction(ControlEvent::TouchUpInside, [weakMap, weakView](Control& sender) {
                auto map = std::static_pointer_cast<MapView>(weakMap.lock());
                auto pin = std::static_pointer_cast<AnnotationView>(weakView.lock());
                if (map && pin && map->delegate_) {
                    map->delegate_->calloutAccessoryControlTapped(*map, *pin, sender);
                }
            });
    }
    // Placing again moves the call-out to its new calloutX.
    placeView(mark);
}

void MapView::hideCallout(Mark& mark) {
    if (!mark.view) return;
    // The action id is non-zero only while an action is installed, so the action is removed only
    // once.
    if (mark.accessoryAction) {
        if (auto* control = dynamic_cast<Control*>(mark.view->rightCalloutAccessoryView().get())) {
            control->removeAction(mark.accessoryAction);
        }
        mark.accessoryAction = 0;
    }
    mark.view->setCallout(nullptr);
}

void MapView::layoutSubviews() {
    // Keeps the map alive while delegate callbacks run below. The map must be owned by a
    // shared_ptr when it is laid out.
    auto keep = shared_from_this();
    bool userShown = showsUserLocation_ && userLocation_->location();
    userMark_.annotation = userLocation_;
    std::vector<Mark*> all;
    if (userShown) {
        all.push_back(&userMark_);
    } else {
        // When the user's location is off or unknown, its selection and its view are dropped at
        // once, without going through the reuse queue.
        if (selected_ == userLocation_) deselectAnnotation(userLocation_, false);
        if (userMark_.view) {
            hideCallout(userMark_);
            userMark_.view->removeFromSuperview();
            userMark_.view.reset();
        }
    }
    for (auto& mark : marks_) all.push_back(&mark);
    for (Mark* mark : all) {
        bool shown = isShown(*mark);
        if (shown && !mark->view) {
            showView(*mark, true);
        } else if (shown) {
            placeView(*mark);
        } else if (mark != &userMark_) {
            hideView(*mark);
        }
    }
    // The selected mark and its call-out over every other.
    if (selected_) {
        if (Mark* mark = markOf(*selected_); mark && mark->view) bringSubviewToFront(mark->view);
    }
}

void MapView::didTapView(AnnotationView& view) {
    auto annotation = view.annotation();
    if (!annotation) return;
    // Tapping the selected mark again leaves it selected.
    if (selected_ == annotation) return;
    selectAnnotation(annotation, true);
}

void MapView::touchEnded(const Touch& touch) {
    // A tap on the map itself (not a mark or a call-out) lets go of the selected mark.
    if (!pointInside(convertFromView(touch.location, nullptr))) return;
    if (selected_) deselectAnnotation(selected_, true);
}

std::shared_ptr<View> MapView::hitTest(Point p) {
    // The pan is installed here and on joining a superview rather than in the constructor, where
    // weak_from_this is still empty.
    installPan();
    return View::hitTest(p);
}

void MapView::didMoveToSuperview() {
    installPan();
    View::didMoveToSuperview();
}

void MapView::installPan() {
    // The pan is installed once, and only when the map is owned by a shared_ptr.
    if (pan_ || weak_from_this().expired()) return;
    std::weak_ptr<View> weak = weak_from_this();
    pan_ = std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer& recognizer) {
        if (auto self = std::static_pointer_cast<MapView>(weak.lock())) {
            self->handlePan(static_cast<PanGestureRecognizer&>(recognizer));
        }
    });
    pan_->setShouldBegin([weak](const PanGestureRecognizer&) {
        auto self = std::static_pointer_cast<MapView>(weak.lock());
        // A pan begins only while scrolling is enabled and the map still exists.
        return self && self->scrollEnabled_;
    });
    addGestureRecognizer(pan_);
}

void MapView::handlePan(PanGestureRecognizer& pan) {
    Size size = bounds().size;
    if (size.width <= 0 || size.height <= 0) return;
    switch (pan.state()) {
        case GestureState::Began:
            // The region at the start is the anchor, so each update applies the total translation
            // once rather than adding up steps.
            panStart_ = region_;
            break;
        case GestureState::Changed:
        case GestureState::Ended: {
            // The ground follows the finger.
            Point t = pan.translation();
            // Dragging right moves the centre west, and dragging down moves it north. For example,
            // a 160-point drag on a 320-wide map with a span of 0.1 shifts the longitude by −0.05.
            Coordinate center{
                panStart_.center.latitude + t.y / size.height * region_.span.latitudeDelta,
                panStart_.center.longitude - t.x / size.width * region_.span.longitudeDelta};
            // setRegion checks the values and tells the delegate on every move, including the
            // last.
            setRegion({center, region_.span});
            break;
        }
        default:
            break;
    }
}

ViewDescription MapView::describe() const {
    // "39.908658, 116.397627 ±0.020000": the centre and the span of latitude shown; its marks
    // are read on their own.
    auto degrees = [](double value) {
        char text[32];
        // snprintf cuts the text off at the 32-byte buffer rather than writing past it.
        std::snprintf(text, sizeof text, "%.6f", value);
        return std::string(text);
    };
    return {.kind = ViewKind::Map,
            .text = degrees(region().center.latitude) + ", " + degrees(region().center.longitude) +
                    " \u00B1" + degrees(region().span.latitudeDelta),
            .inside = ViewDescription::Inside::Walk,
            .tap = isUserInteractionEnabled() ? ViewDescription::Tap::Acts
                                              : ViewDescription::Tap::TakesNone};
}

}  // namespace ui
