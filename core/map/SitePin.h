#pragma once

#include <memory>

#include "ui/AnnotationView.h"
#include "ui/MapView.h"

// The pin the app's maps stand on a site or an event: purple, dropping in when its map first
// shows it, with a call-out. Pins are reused through the map's queue under one identifier.
namespace SitePin {

inline constexpr const char* kReuseIdentifier = "annotation";

// A pin for `annotation`, from the map's queue or new (a new one has no call-out accessory).
std::shared_ptr<ui::PinAnnotationView> dequeue(
    ui::MapView& map, const std::shared_ptr<ui::MapAnnotation>& annotation);

}  // namespace SitePin
