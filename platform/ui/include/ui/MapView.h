#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/AnnotationView.h"
#include "ui/MapAnnotation.h"
#include "ui/MapGeometry.h"
#include "ui/MapViewDelegate.h"
#include "ui/View.h"

namespace ui {

class PanGestureRecognizer;

enum class MapType { Standard, Satellite, Hybrid };

// A map without tiles: the renderer draws the region as a plain grid of degree lines, with the
// marks on it. What a map does besides drawing is all here: the region shown, the marks
// (annotations) and their views, the device's own position, selection and call-outs.
//
// The region maps linearly onto the bounds: its span covers the whole width and height. Views
// of marks inside the bounds (with a margin) are asked of the delegate as layout needs them;
// a view whose mark leaves the area shown goes back to a reuse queue per identifier, unless it
// is selected. A tap on a mark's view selects it (and deselects the one before); a tap on the
// map itself deselects. While scrolling is enabled a drag moves the region, and a call-out
// with it, on its mark. Main thread only.
class MapView : public View {
public:
    static constexpr double kDefaultSpan = 0.05;
    // How far beyond the bounds a mark still gets its view (a pin's head sticks out).
    static constexpr double kViewMargin = 40;

    MapView() : MapView(Rect{}) {}
    explicit MapView(Rect frame);
    ~MapView() override;
    std::string typeName() const override { return "MapView"; }
    ViewDescription describe() const override;

    CoordinateRegion region() const { return region_; }
    // A span of zero or less keeps the span shown.
    void setRegion(CoordinateRegion region, bool animated = false);

    MapType mapType() const { return mapType_; }
    void setMapType(MapType type);
    void setZoomEnabled(bool enabled) { zoomEnabled_ = enabled; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    // The device's own position, marked while shown and known.
    void setShowsUserLocation(bool shows);
    const std::shared_ptr<UserLocation>& userLocation() const { return userLocation_; }
    void setUserLocationCoordinate(std::optional<Coordinate> coordinate);

    // Held weakly (ui::WeakDelegate): a view or view controller that goes is dropped.
    MapViewDelegate* delegate() const { return delegate_; }
    void setDelegate(MapViewDelegate* delegate) { delegate_ = delegate; }

    // The marks, in the order added (the device's position is not one of them).
    std::vector<std::shared_ptr<MapAnnotation>> annotations() const;
    void addAnnotation(std::shared_ptr<MapAnnotation> annotation);
    void removeAnnotation(const std::shared_ptr<MapAnnotation>& annotation);
    // The view shown for a mark now (null when it has none).
    std::shared_ptr<AnnotationView> viewForAnnotation(const MapAnnotation& annotation) const;
    // A queued view of that identifier, or null.
    std::shared_ptr<AnnotationView> dequeueReusableAnnotationView(const std::string& identifier);

    std::vector<std::shared_ptr<MapAnnotation>> selectedAnnotations() const;
    // Selecting shows the mark's call-out and tells the delegate; one mark is selected at most.
    void selectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated);
    void deselectAnnotation(const std::shared_ptr<MapAnnotation>& annotation, bool animated);

    // Where a coordinate lies in the bounds, and back.
    Point pointForCoordinate(Coordinate coordinate) const;
    Coordinate coordinateForPoint(Point point) const;

    void layoutSubviews() override;
    void didMoveToSuperview() override;
    std::shared_ptr<View> hitTest(Point p) override;
    void touchEnded(const Touch& touch) override;
    void touchBegan(const Touch&) override {}
    void touchMoved(const Touch&) override {}
    void touchCancelled(const Touch&) override {}

private:
    friend class AnnotationView;
    struct Mark {
        std::shared_ptr<MapAnnotation> annotation;
        std::shared_ptr<AnnotationView> view;
        int accessoryAction = 0;  // the action the map put on the call-out's control
        // Where the call-out stands from the mark's view, chosen when it shows: it then moves
        // with its mark as the map is dragged.
        double calloutX = 0;
    };
    Mark* markOf(const MapAnnotation& annotation);
    const Mark* markOf(const MapAnnotation& annotation) const;
    std::shared_ptr<AnnotationView> makeView(const std::shared_ptr<MapAnnotation>& annotation);
    void showView(Mark& mark, bool firstTime);
    void hideView(Mark& mark);
    void placeView(Mark& mark);
    void showCallout(Mark& mark);
    void hideCallout(Mark& mark);
    void didTapView(AnnotationView& view);
    void installPan();
    void handlePan(PanGestureRecognizer& pan);
    bool isShown(const Mark& mark) const;

    CoordinateRegion region_{{0, 0}, {kDefaultSpan, kDefaultSpan}};
    MapType mapType_ = MapType::Standard;
    bool zoomEnabled_ = true;
    bool scrollEnabled_ = true;
    bool showsUserLocation_ = false;
    std::shared_ptr<UserLocation> userLocation_ = std::make_shared<UserLocation>();
    WeakDelegate<MapViewDelegate> delegate_;
    Mark userMark_;
    std::vector<Mark> marks_;
    std::map<std::string, std::vector<std::shared_ptr<AnnotationView>>> queue_;
    std::shared_ptr<MapAnnotation> selected_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    CoordinateRegion panStart_;
};

using MapViewPtr = std::shared_ptr<MapView>;

}  // namespace ui
