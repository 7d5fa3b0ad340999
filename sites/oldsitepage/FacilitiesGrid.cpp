/*
 * Turns a record count and a tile side into the amenities grid's geometry; a negative count is
 * taken as zero, which still leaves one line at 0.
 */
#include "sites/oldsitepage/FacilitiesGrid.h"

FacilitiesGrid FacilitiesGrid::make(int count, double side) {
    FacilitiesGrid grid;
    int n = count < 0 ? 0 : count;
    int full = n / 2;
    int rows = (n + 1) / 2;
    // A single record still gets its tile, and its row its lines.
    for (int r = 0; r < full; ++r) {
        for (int c = 0; c < 2; ++c) grid.tiles.push_back({c * side, r * side, side, side});
    }
    for (int r = 0; r <= full; ++r) grid.lines.push_back(r * side);
    // Worked: n 3 with side 160 gives tiles (0,0), (160,0) and (0,160), lines at 0, 160 and 320,
    // and both heights 320.
    if (n % 2 == 1) {
        grid.lines.push_back((full + 1) * side);
        grid.tiles.push_back({0, full * side, side, side});
    }
    grid.verticalLineHeight = rows * side;
    grid.contentHeight = rows * side;
    return grid;
}
