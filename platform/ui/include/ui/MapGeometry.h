#pragma once

namespace ui {

// A place on the earth in degrees, in whatever datum the map draws in (the caller converts).
struct Coordinate {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Coordinate&) const = default;
};

// How many degrees a map shows from edge to edge.
struct CoordinateSpan {
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    bool operator==(const CoordinateSpan&) const = default;
};

// What a map shows: a centre and the degrees around it.
struct CoordinateRegion {
    Coordinate center;
    CoordinateSpan span;
    bool operator==(const CoordinateRegion&) const = default;
};

}  // namespace ui
