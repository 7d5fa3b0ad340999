#pragma once

#include <vector>

#include "ui/Geometry.h"

// Where the amenities grid puts n tiles of side T, two a row: the tiles in record order, the
// horizontal lines (one above each row and one below the last), the vertical line's height and
// the content height.
struct FacilitiesGrid {
    std::vector<ui::Rect> tiles;
    std::vector<double> lines;
    double verticalLineHeight = 0;
    double contentHeight = 0;

    static FacilitiesGrid make(int count, double side);
};
