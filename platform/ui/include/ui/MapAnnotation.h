#pragma once

#include <optional>
#include <string>

#include "ui/MapGeometry.h"

namespace ui {

// Something a map marks: where it stands and the two lines of its call-out. Apps derive their
// own pins from it; the map holds them strongly while they are on it.
class MapAnnotation {
public:
    virtual ~MapAnnotation() = default;
    virtual Coordinate coordinate() const = 0;
    virtual std::string title() const { return ""; }
    virtual std::string subtitle() const { return ""; }
};

// The device's own position, which every map has. A headless map knows no position until it
// is told one (MapView::setUserLocationCoordinate); without one no mark is shown.
class UserLocation : public MapAnnotation {
public:
    Coordinate coordinate() const override { return location_.value_or(Coordinate{}); }
    std::string title() const override;
    const std::optional<Coordinate>& location() const { return location_; }
    void setLocation(std::optional<Coordinate> location) { location_ = location; }

private:
    std::optional<Coordinate> location_;
};

}  // namespace ui
