/*
 * Paints a map pin inside the view's bounds in three layers, in order: a grey needle down to the
 * bottom edge, a round head filled in the pin's colour with a faint dark rim, then a small white
 * highlight toward the head's upper left. The caller's opacity scales every layer.
 */
#include <cairo.h>

#include <cmath>

#include "ViewPainters.h"
#include "ui/AnnotationView.h"

namespace render {

namespace {

ui::Color pinColorOf(ui::PinColor color) {
    switch (color) {
        case ui::PinColor::Red:
            return ui::Color::rgb(222, 52, 46);
        case ui::PinColor::Green:
            return ui::Color::rgb(52, 168, 83);
        case ui::PinColor::Purple:
            return ui::Color::rgb(142, 68, 173);
    }
    // Reached only by a value outside the three cases, which then gets the first colour.
    return ui::Color::rgb(222, 52, 46);
}

}  // namespace

void drawPinAnnotationView(const DrawContext& context, const ui::PinAnnotationView& pin,
                           double opacity) {
    cairo_t* cr = context.cr;
    ui::Rect box = pin.bounds();
    // The head radius is 40% of the width. A 20-wide box gives 8, so the head centres 9 below the
    // top and the needle starts at 16, hidden under the head drawn over it.
    double head = box.width() * 0.4;
    double cx = box.midX();
    cairo_new_path(cr);
    // The needle from under the head to the point on the mark.
    context.setColor(ui::Color::gray(0.35), opacity);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx, box.y() + head * 2);
    cairo_line_to(cr, cx, box.maxY());
    cairo_stroke(cr);
    context.setColor(pinColorOf(pin.pinColor()), opacity);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, box.y() + head + 1, head, 0, 2 * M_PI);
    // Keeps the circle's path so the rim stroke below outlines the same circle.
    cairo_fill_preserve(cr);
    context.setColor(ui::Color::black(), opacity * 0.3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    context.setColor(ui::Color::white(), opacity * 0.6);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - head * 0.35, box.y() + head * 0.65 + 1, head * 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace render
