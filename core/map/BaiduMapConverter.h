#pragma once

#include "ui/MapGeometry.h"

// The gateway sends map points in the BD-09 datum; the map draws in GCJ-02.
namespace BaiduMapConverter {

// The published BD-09 to GCJ-02 conversion, in double precision.
ui::Coordinate decode(ui::Coordinate bd09);

}  // namespace BaiduMapConverter

// The arithmetic of the conversion: BD-09 latitude and longitude in, GCJ-02 out.
void bd09ToGcj02(double bdLatitude, double bdLongitude, double* latitude, double* longitude);
