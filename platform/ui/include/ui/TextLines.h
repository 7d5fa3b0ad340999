#pragma once

#include <vector>

#include "ui/Geometry.h"
#include "ui/TextAttributes.h"

namespace ui {

// Where lines of text are drawn in a box: each line one line height tall and as wide as it
// measures, the block of lines centred on the box's height, each line aligned on its own. The
// renderer draws a label's lines by it, and checks of what a screen shows measure by it.
std::vector<Rect> placeLines(const std::vector<double>& widths, double lineHeight,
                             TextAlignment alignment, Rect box);

}  // namespace ui
