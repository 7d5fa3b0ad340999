#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ui/MapGeometry.h"

// The text form of a map point in gateway rows ("local_coordinate"): longitude and latitude in
// decimal degrees, BD-09, as "116.404000,39.915000". Every map of the app reads it here.
namespace LocalCoordinate {

// The point the text names. The gateway's layout is a ten-character longitude, a separator and
// the latitude; a text without a comma at that place is split at its first comma. Each part is
// a decimal number (blanks around it allowed), read in single precision as the gateway's own
// apps do. None for a text that cannot be split, a part that is no number, or degrees off the
// earth.
std::optional<ui::Coordinate> parse(std::string_view text);

// The same for a row's "local_coordinate": none when it is missing, null or no text.
std::optional<ui::Coordinate> read(const nlohmann::json& row);

// Where a row's point lies on the map: read, then converted to the map's datum.
std::optional<ui::Coordinate> mapPoint(const nlohmann::json& row);

}  // namespace LocalCoordinate
