/*
 * Paints a switch as a pill whose corner radius is half its height. It is filled with the on tint
 * when on, or white with a light grey rim when off. A white knob with a soft shadow one point
 * lower sits at the right end when on and the left end when off. A disabled switch draws at half
 * the given opacity.
 */
#include <cmath>

#include "ViewPainters.h"
#include "ui/Switch.h"

namespace render {

void drawSwitch(const DrawContext& context, const ui::Switch& control, double opacity) {
    if (!control.isEnabled()) opacity *= 0.5;
    ui::Rect box = control.bounds();
    double radius = box.height() / 2;
    cairo_t* cr = context.cr;
    if (control.isOn()) {
        context.fillRect(box, control.onTintColor(), opacity, radius);
    } else {
        context.fillRect(box, ui::Color::white(), opacity, radius);
        context.setColor(ui::Color::gray(0.9), opacity);
        context.addRoundedRect(box.insetBy(0.75, 0.75), radius - 0.75);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    double knob = box.height() - 4;
    // The knob leaves 2 points on each side. A 31-high switch gets a 27 knob centred 15.5 in from
    // the end.
    double cx = control.isOn() ? box.maxX() - 2 - knob / 2 : box.x() + 2 + knob / 2;
    context.setColor(ui::Color::black().withAlpha(0.2), opacity);
    cairo_arc(cr, cx, box.midY() + 1, knob / 2 + 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
    context.setColor(ui::Color::white(), opacity);
    cairo_arc(cr, cx, box.midY(), knob / 2, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace render
