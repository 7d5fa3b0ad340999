/*
 * Plain value types for window geometry. A Rect is its origin plus its size, and every other edge
 * is worked out from those two. A Rect is empty when its width or height is zero or less, and
 * union, intersection and area all treat such a rect as having no area.
 */
#pragma once

namespace ui {

// Points, sizes and rectangles in points, as the phone's toolkit measures them.
struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    bool contains(Point p) const {
        // Containment is half-open: Rect(0,0,10,10) holds (9.9,5) but not (10,5), so two rects
        // that share an edge never both hold the same point.
        return p.x >= origin.x && p.y >= origin.y && p.x < maxX() && p.y < maxY();
    }
    bool intersects(const Rect& o) const {
        // The comparisons are strict, so (0,0,10,10) and (10,0,5,5), which only touch, do not
        // intersect.
        return x() < o.maxX() && o.x() < maxX() && y() < o.maxY() && o.y() < maxY();
    }
    Rect offsetBy(double dx, double dy) const { return {x() + dx, y() + dy, width(), height()}; }
    Rect insetBy(double dx, double dy) const {
        // Both sides move in, so the size shrinks by twice the inset. Rect(0,0,10,10).insetBy(6,0)
        // has width -2, which isEmpty reports as empty.
        return {x() + dx, y() + dy, width() - 2 * dx, height() - 2 * dy};
    }
    // No area: nothing is inside.
    bool isEmpty() const { return !(width() > 0 && height() > 0); }
    // The smallest rectangle holding both (an empty one adds nothing).
    Rect unionWith(const Rect& o) const {
        // An empty rect at the origin would otherwise stretch the union out to (0,0).
        if (o.isEmpty()) return *this;
        if (isEmpty()) return o;
        double left = x() < o.x() ? x() : o.x(), top = y() < o.y() ? y() : o.y();
        double right = maxX() > o.maxX() ? maxX() : o.maxX();
        double bottom = maxY() > o.maxY() ? maxY() : o.maxY();
        return {left, top, right - left, bottom - top};
    }
    // What both cover; empty when they do not meet.
    Rect intersection(const Rect& o) const {
        double left = x() > o.x() ? x() : o.x(), top = y() > o.y() ? y() : o.y();
        double right = maxX() < o.maxX() ? maxX() : o.maxX();
        double bottom = maxY() < o.maxY() ? maxY() : o.maxY();
        // Rects that only touch or are apart give the default rect: zero size at the origin.
        if (right <= left || bottom <= top) return {};
        return {left, top, right - left, bottom - top};
    }
    bool containsRect(const Rect& o) const {
        return o.x() >= x() && o.y() >= y() && o.maxX() <= maxX() && o.maxY() <= maxY();
    }
    // Without this check, two negative sides such as -2 and -3 would give a positive area.
    double area() const { return isEmpty() ? 0 : width() * height(); }
    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets&) const = default;
};

}  // namespace ui
