#pragma once

#include <cstddef>
#include <vector>

#include "ui/Geometry.h"

// Where the hot-word panel puts its buttons: four a row, b = (P - 70) / 4 wide and 30 high,
// s = b + 10 apart from x 20, the first row at y 50 and the second at y 100 (P the panel's
// width). Two rows hold eight words; of a longer list the first eight are shown.
namespace HotWordLayout {

inline constexpr size_t kColumns = 4;
inline constexpr size_t kMaxWords = 8;

// The frames of the first min(count, 8) buttons, in list order.
std::vector<ui::Rect> frames(size_t count, double panelWidth);

}  // namespace HotWordLayout
