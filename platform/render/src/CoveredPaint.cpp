#include "CoveredPaint.h"

#include <algorithm>
#include <cmath>

#include "ui/Button.h"

namespace render {

namespace {

// Takes `cover` out of the rectangles `left`.
void subtract(std::vector<ui::Rect>& left, ui::Rect cover) {
    std::vector<ui::Rect> rest;
    for (const ui::Rect& r : left) {
        ui::Rect common = r.intersection(cover);
        if (common.isEmpty()) {
            rest.push_back(r);
            continue;
        }
        // What lies above and below the common part, then beside it.
        if (common.y() > r.y()) rest.push_back({r.x(), r.y(), r.width(), common.y() - r.y()});
        if (common.maxY() < r.maxY()) {
            rest.push_back({r.x(), common.maxY(), r.width(), r.maxY() - common.maxY()});
        }
        if (common.x() > r.x()) {
            rest.push_back({r.x(), common.y(), common.x() - r.x(), common.height()});
        }
        if (common.maxX() < r.maxX()) {
            rest.push_back({common.maxX(), common.y(), r.maxX() - common.maxX(), common.height()});
        }
    }
    left = std::move(rest);
}

bool onWholePixels(cairo_t* cr, ui::Rect rect) {
    double x1 = rect.x(), y1 = rect.y(), x2 = rect.maxX(), y2 = rect.maxY();
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    return x1 == std::round(x1) && y1 == std::round(y1) && x2 == std::round(x2) &&
           y2 == std::round(y2);
}

}  // namespace

ui::Rect clipExtents(cairo_t* cr) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return {x1, y1, x2 - x1, y2 - y1};
}

bool meetsClip(cairo_t* cr, ui::Rect rect) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return rect.x() < x2 && rect.maxX() > x1 && rect.y() < y2 && rect.maxY() > y1;
}

ui::Rect outset(ui::Rect rect, double by) {
    return rect.insetBy(-by, -by);
}

bool drawnDarkened(const ui::View& view) {
    const auto* button = dynamic_cast<const ui::Button*>(&view);
    return button && button->drawsDarkenedHighlight();
}

bool findCovering(const ui::View& view, ui::Point offset, ui::Rect clip, ui::Rect area, double time,
                  std::vector<const ui::View*>& chain) {
    ui::Rect frame = view.presentationFrame(time);
    ui::Rect box(offset.x, offset.y, frame.width(), frame.height());
    ui::Rect within = view.clipsToBounds() ? clip.intersection(box) : clip;
    // A rounded clip leaves its corners to what lies below.
    bool roundedClip = view.clipsToBounds() && view.cornerRadius() > 0;
    chain.push_back(&view);
    if (!roundedClip) {
        ui::Point scroll = view.presentationBounds(time).origin;
        const auto& subviews = view.subviews();
        for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
            const ui::View& sub = **it;
            if (sub.isHidden() || sub.presentationAlpha(time) < 1 || drawnDarkened(sub)) continue;
            ui::Rect at = sub.presentationFrame(time);
            ui::Point place{offset.x + at.x() - scroll.x, offset.y + at.y() - scroll.y};
            if (!ui::Rect(place.x, place.y, at.width(), at.height()).containsRect(area)) continue;
            if (findCovering(sub, place, within, area, time, chain)) return true;
        }
    }
    if (view.presentationBackgroundColor(time).alpha >= 1 && view.cornerRadius() <= 0 &&
        box.intersection(clip).containsRect(area)) {
        return true;
    }
    chain.pop_back();
    return false;
}

// How far a view's shadow reaches past its bounds.
double shadowSpread(const ui::View& view) {
    const ui::Shadow& shadow = view.shadow();
    return shadow.opacity > 0 ? shadow.radius + std::max(std::abs(shadow.offset.width),
                                                         std::abs(shadow.offset.height))
                              : 0;
}

// Where `view` and its subviews may draw at `time`, in its bounds coordinates: its bounds
// with its shadow and, unless it clips, its shown subviews'.
ui::Rect paintedExtent(const ui::View& view, double time) {
    ui::Rect frame = view.presentationFrame(time);
    ui::Point scroll = view.presentationBounds(time).origin;
    ui::Rect extent =
        outset(ui::Rect(scroll.x, scroll.y, frame.width(), frame.height()), shadowSpread(view));
    if (view.clipsToBounds()) return extent;
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden() || sub->presentationAlpha(time) < 0.01) continue;
        ui::Rect at = sub->presentationFrame(time);
        ui::Point subScroll = sub->presentationBounds(time).origin;
        extent = extent.unionWith(
            paintedExtent(*sub, time).offsetBy(at.x() - subScroll.x, at.y() - subScroll.y));
    }
    return extent;
}

// The whole device pixels `rect` touches, in user space (a scaled, unturned context).
ui::Rect wholePixelsAround(cairo_t* cr, ui::Rect rect) {
    double x1 = rect.x(), y1 = rect.y(), x2 = rect.maxX(), y2 = rect.maxY();
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    x1 = std::floor(x1);
    y1 = std::floor(y1);
    x2 = std::ceil(x2);
    y2 = std::ceil(y2);
    cairo_device_to_user(cr, &x1, &y1);
    cairo_device_to_user(cr, &x2, &y2);
    return {x1, y1, x2 - x1, y2 - y1};
}

// Whether the clip over `area` (on whole pixels) is whole-pixel boxes, so that it lets each
// pixel there be painted wholly or not at all (cairo lists it only then).
bool clipOnWholePixels(cairo_t* cr, ui::Rect area) {
    cairo_save(cr);
    cairo_rectangle(cr, area.x(), area.y(), area.width(), area.height());
    cairo_clip(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    bool boxes = clip->status == CAIRO_STATUS_SUCCESS;
    cairo_rectangle_list_destroy(clip);
    cairo_restore(cr);
    return boxes;
}

// Whether the subviews of `view` (its bounds at `box` in the user space of `cr`) paint every
// pixel of `area` over whole with their opaque, square backgrounds, so that the view's own
// background there cannot show: subviews drawn at full strength meeting on whole pixels, each
// pixel painted wholly by one of them (where two met inside a pixel, a part of what lies below
// would show through the seam).
bool subviewsCover(cairo_t* cr, const ui::View& view, ui::Rect box, ui::Rect area, double time) {
    if (view.subviews().empty() || area.isEmpty()) return false;
    if (view.clipsToBounds() && view.cornerRadius() > 0) return false;
    area = wholePixelsAround(cr, area);
    constexpr size_t kMostPieces = 16;
    std::vector<ui::Rect> left{area};
    for (const auto& sub : view.subviews()) {
        if (sub->isHidden() || sub->presentationAlpha(time) < 1 || drawnDarkened(*sub) ||
            sub->presentationBackgroundColor(time).alpha < 1 || sub->cornerRadius() > 0) {
            continue;
        }
        ui::Rect at = sub->presentationFrame(time);
        ui::Rect cover = view.clipsToBounds() ? at.intersection(box) : at;
        if (cover.isEmpty() || !onWholePixels(cr, cover)) continue;
        subtract(left, cover);
        if (left.empty()) break;
        if (left.size() > kMostPieces) return false;
    }
    return left.empty() && clipOnWholePixels(cr, area);
}

}  // namespace render
