/*
 * Builds the navigation app's address from a place name and a point. Each text value is escaped on
 * its own, and the coordinates are printed with a fixed six decimals.
 */
#include "community/events/AMapNavigationUrl.h"

#include <cstdio>

#include "foundation/UrlEncoding.h"

namespace AMapNavigationUrl {

namespace {

std::string sixDecimals(double value) {
    char text[64];
    // The "%.6f" format rounds to six places, so 39.9042 prints as 39.904200.
    std::snprintf(text, sizeof text, "%.6f", value);
    return text;
}

}  // namespace

std::string build(const std::string& place, double latitude, double longitude) {
    using foundation::UrlEncoding;
    return std::string("iosamap://navi?sourceApplication=") +
           UrlEncoding::percentEscape(kSourceApplication) +
           "&backScheme=" + UrlEncoding::percentEscape(place) +
           "&poiname=" + UrlEncoding::percentEscape(kPoiName) + "&lat=" + sixDecimals(latitude) +
           "&lon=" + sixDecimals(longitude) + "&dev=1&style=2";
}

}  // namespace AMapNavigationUrl
