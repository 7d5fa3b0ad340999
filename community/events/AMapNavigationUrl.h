#pragma once

#include <string>

// The address that hands an event's place to the navigation app:
//
//   iosamap://navi?sourceApplication=QuorinApp&backScheme=PLACE&poiname=终点&lat=..&lon=..
//       &dev=1&style=2
//
// Each value is percent-escaped on its own (UTF-8), so a "&", "=" or "#" in a place name stays
// part of that value and cannot add to the query. The point is the one the event's map pin
// stands on (already in the map's datum), written with six decimals.
namespace AMapNavigationUrl {

inline constexpr const char* kSourceApplication = "QuorinApp";
inline constexpr const char* kPoiName = "终点";

std::string build(const std::string& place, double latitude, double longitude);

}  // namespace AMapNavigationUrl
