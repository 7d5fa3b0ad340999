#pragma once

#include <memory>
#include "ui/WeakDelegate.h"

namespace ui {

class AnnotationView;
class Control;
class MapAnnotation;
class MapView;

// What a map asks and tells its owner. All optional.
class MapViewDelegate : public virtual Delegate {
public:
    virtual ~MapViewDelegate() = default;
    // The view for a mark about to be shown; null takes the map's own (a red pin, or the blue
    // dot for the device's position). Views come from MapView::dequeueReusableAnnotationView.
    virtual std::shared_ptr<AnnotationView> viewForAnnotation(
        MapView&, const std::shared_ptr<MapAnnotation>&) {
        return nullptr;
    }
    virtual void didSelectAnnotationView(MapView&, AnnotationView&) {}
    virtual void didDeselectAnnotationView(MapView&, AnnotationView&) {}
    // A control of a call-out was tapped (after the control's own actions).
    virtual void calloutAccessoryControlTapped(MapView&, AnnotationView&, Control&) {}
    virtual void regionDidChange(MapView&) {}
};

}  // namespace ui
