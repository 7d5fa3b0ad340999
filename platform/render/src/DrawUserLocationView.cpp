/*
 * Paints the user-location dot: a white disc filling the shorter side of the bounds, with a blue
 * disc of 65% of that radius over it. A 22-point box shows a white ring 3.85 wide.
 */
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "ViewPainters.h"
#include "ui/AnnotationView.h"

namespace render {

void drawUserLocationView(const DrawContext& context, const ui::UserLocationView& view,
                          double opacity) {
    cairo_t* cr = context.cr;
    ui::Rect box = view.bounds();
    double r = std::min(box.width(), box.height()) / 2;
    context.setColor(ui::Color::white(), opacity);
    cairo_new_sub_path(cr);
    cairo_arc(cr, box.midX(), box.midY(), r, 0, 2 * M_PI);
    cairo_fill(cr);
    context.setColor(ui::Color::rgb(0, 122, 255), opacity);
    cairo_new_sub_path(cr);
    cairo_arc(cr, box.midX(), box.midY(), r * 0.65, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace render
