/*
 * Converts a BD-09 point to GCJ-02 in double precision; decode only adapts the free function to
 * ui::Coordinate.
 */
#include "core/map/BaiduMapConverter.h"

#include <cmath>

void bd09ToGcj02(double bdLatitude, double bdLongitude, double* latitude, double* longitude) {
    constexpr double kXPi = 3.14159265358979324 * 3000.0 / 180.0;
    // Removes fixed offsets first, then corrects the radius and the angle of the shifted point.
    double x = bdLongitude - 0.0065;
    double y = bdLatitude - 0.006;
    double z = std::sqrt(x * x + y * y) - 0.00002 * std::sin(y * kXPi);
    // Longitude and latitude are rebuilt from the corrected radius z and angle theta as cosine and
    // sine.
    double theta = std::atan2(y, x) - 0.000003 * std::cos(x * kXPi);
    *longitude = z * std::cos(theta);
    *latitude = z * std::sin(theta);
}

namespace BaiduMapConverter {

ui::Coordinate decode(ui::Coordinate bd09) {
    ui::Coordinate converted;
    bd09ToGcj02(bd09.latitude, bd09.longitude, &converted.latitude, &converted.longitude);
    return converted;
}

}  // namespace BaiduMapConverter
