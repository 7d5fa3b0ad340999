#include "ui/DamageRegion.h"

#include <limits>

namespace ui {

namespace {

// What merging two rectangles adds to the area drawn.
double waste(const Rect& a, const Rect& b) {
    return a.unionWith(b).area() - a.area() - b.area() + a.intersection(b).area();
}

// Two rectangles are worth one when the union draws little that neither covers: less than
// a quarter of their own area.
bool worthMerging(const Rect& a, const Rect& b) {
    return waste(a, b) <= 0.25 * (a.area() + b.area());
}

}  // namespace

void DamageRegion::add(Rect rect) {
    if (rect.isEmpty()) return;
    // Merging may make the new rectangle meet others it did not: go round until it stands alone.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (rects_[i].containsRect(rect)) return;
            if (rect.containsRect(rects_[i]) || worthMerging(rects_[i], rect)) {
                rect = rect.unionWith(rects_[i]);
                rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    rects_.push_back(rect);
    while (rects_.size() > kMaxRects) mergeCheapest();
}

void DamageRegion::add(const DamageRegion& other) {
    for (const Rect& rect : other.rects_) add(rect);
}

void DamageRegion::mergeCheapest() {
    size_t first = 0, second = 1;
    double least = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < rects_.size(); ++i) {
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            double cost = waste(rects_[i], rects_[j]);
            if (cost < least) {
                least = cost;
                first = i;
                second = j;
            }
        }
    }
    Rect both = rects_[first].unionWith(rects_[second]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(second));
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(first));
    add(both);
}

Rect DamageRegion::bounds() const {
    Rect all;
    for (const Rect& rect : rects_) all = all.unionWith(rect);
    return all;
}

void DamageRegion::clipTo(Rect rect) {
    std::vector<Rect> kept;
    for (const Rect& part : rects_) {
        Rect inside = part.intersection(rect);
        if (!inside.isEmpty()) kept.push_back(inside);
    }
    rects_.clear();
    for (const Rect& part : kept) add(part);
}

}  // namespace ui
