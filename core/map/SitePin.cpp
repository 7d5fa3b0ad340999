/*
 * Takes a pin view from the map's reuse queue or makes a new one, then sets its annotation and its
 * look.
 */
#include "core/map/SitePin.h"

namespace SitePin {

std::shared_ptr<ui::PinAnnotationView> dequeue(
    ui::MapView& map, const std::shared_ptr<ui::MapAnnotation>& annotation) {
    auto pin = std::dynamic_pointer_cast<ui::PinAnnotationView>(
        map.dequeueReusableAnnotationView(kReuseIdentifier));
    if (!pin) pin = std::make_shared<ui::PinAnnotationView>(annotation, kReuseIdentifier);
    // Set on reused pins as well, because a dequeued view still carries the annotation it last
    // showed.
    pin->setAnnotation(annotation);
    pin->setCanShowCallout(true);
    pin->setPinColor(ui::PinColor::Purple);
    pin->setAnimatesDrop(true);
    return pin;
}

}  // namespace SitePin
