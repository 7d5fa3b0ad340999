// "local_coordinate": the map point of a gateway row, read from text and converted to the map's
// datum.
#include <cmath>

#include "FuzzTarget.h"
#include "core/map/LocalCoordinate.h"

namespace {

void checkOnEarth(const std::optional<ui::Coordinate>& point) {
    if (!point) return;
    fuzz::check(std::isfinite(point->latitude) && std::isfinite(point->longitude),
                "a point is finite");
    fuzz::check(std::abs(point->latitude) <= 90.5 && std::abs(point->longitude) <= 180.5,
                "a point lies on the earth");
}

}  // namespace

QUORIN_FUZZ_TARGET(LocalCoordinate) {
    auto point = LocalCoordinate::parse(input);
    checkOnEarth(point);
    nlohmann::json row = {{"local_coordinate", std::string(input)}};
    auto read = LocalCoordinate::read(row);
    fuzz::check(read.has_value() == point.has_value(), "a row's point is its text's");
    checkOnEarth(LocalCoordinate::mapPoint(row));
}
