/*
 * Lays out one rect per line width, stacked and centred vertically in the box, then shifted left,
 * centre or right by alignment.
 */
#include "ui/TextLines.h"

namespace ui {

std::vector<Rect> placeLines(const std::vector<double>& widths, double lineHeight,
                             TextAlignment alignment, Rect box) {
    std::vector<Rect> rects;
    rects.reserve(widths.size());
    // Three 20-high lines in a 100-high box start at y+20; a block taller than the box starts
    // above it.
    double top = box.y() + (box.height() - lineHeight * static_cast<double>(widths.size())) / 2;
    for (double width : widths) {
        double x = box.x();
        if (alignment == TextAlignment::Center) x += (box.width() - width) / 2;
        if (alignment == TextAlignment::Right) x += box.width() - width;
        rects.push_back({x, top, width, lineHeight});
        top += lineHeight;
    }
    return rects;
}

}  // namespace ui
