#pragma once

#include <cstddef>
#include <vector>

#include "ui/Geometry.h"

namespace ui {

// The parts of a window to draw again: a few rectangles in window points. Rectangles that
// overlap, or lie so close that one covering both costs little more, are merged, and past a
// handful the two whose union wastes least are, so drawing stays a few clipped passes however
// many views changed.
class DamageRegion {
public:
    static constexpr size_t kMaxRects = 8;

    void add(Rect rect);
    void add(const DamageRegion& other);
    void clear() { rects_.clear(); }
    bool isEmpty() const { return rects_.empty(); }
    const std::vector<Rect>& rects() const { return rects_; }
    // The smallest rectangle holding every part (empty when the region is).
    Rect bounds() const;
    // Keeps only what lies inside `rect`.
    void clipTo(Rect rect);

private:
    void mergeCheapest();
    std::vector<Rect> rects_;
};

}  // namespace ui
