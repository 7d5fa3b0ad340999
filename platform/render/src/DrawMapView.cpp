/*
 * Draws a map view as a grid of degree lines laid over a plain ground colour, placed through the
 * view's own coordinate conversions so the lines move with the shown region. Both line sets go
 * into one path, stroked once.
 */
#include <cairo.h>

#include <cmath>

#include "ViewPainters.h"
#include "ui/MapView.h"

namespace render {

namespace {

// A step of 1, 2 or 5 times a power of ten, about a quarter of the span: a few lines in sight.
double gridStep(double span) {
    // A quarter of the span, brought up to the next step: a span of 0.3 gives rough 0.075, power
    // 0.01, no factor reaches it, so the step is 0.1; zero, negative or non-finite spans give 0
    // and skip those lines.
    double rough = span / 4;
    if (!(rough > 0) || !std::isfinite(rough)) return 0;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    return 10 * power;
}

}  // namespace

void drawMapView(const DrawContext& context, const ui::MapView& map, double opacity) {
    // Degree lines over the ground colour; they move with the region, so a drag is seen.
    cairo_t* cr = context.cr;
    ui::Rect box = map.bounds();
    if (map.mapType() != ui::MapType::Standard) {
        context.fillRect(box, ui::Color::rgb(96, 112, 92), opacity);
    }
    auto region = map.region();
    ui::Color line =
        map.mapType() == ui::MapType::Standard ? ui::Color::white() : ui::Color::rgb(150, 160, 140);
    context.setColor(line, opacity);
    // Clears any path earlier drawing left, which the single stroke below would otherwise draw
    // too.
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1);
    double latStep = gridStep(region.span.latitudeDelta);
    double lonStep = gridStep(region.span.longitudeDelta);
    if (latStep > 0) {
        ui::Coordinate top = map.coordinateForPoint({0, 0});
        // Rounding down gives the first line at or just below the top edge; later ones go down as
        // latitude falls, at most 64 of them.
        double first = std::floor(top.latitude / latStep) * latStep;
        for (int i = 0; i < 64; ++i) {
            double y = map.pointForCoordinate({first - i * latStep, region.center.longitude}).y;
            if (y > box.maxY()) break;
            // Rounded and shifted half a unit so the one-unit line fills whole units instead of
            // straddling two.
            cairo_move_to(cr, box.x(), std::round(y) + 0.5);
            cairo_line_to(cr, box.maxX(), std::round(y) + 0.5);
        }
    }
    if (lonStep > 0) {
        ui::Coordinate left = map.coordinateForPoint({0, 0});
        double first = std::floor(left.longitude / lonStep) * lonStep;
        for (int i = 0; i < 64; ++i) {
            double x = map.pointForCoordinate({region.center.latitude, first + i * lonStep}).x;
            if (x > box.maxX()) break;
            cairo_move_to(cr, std::round(x) + 0.5, box.y());
            cairo_line_to(cr, std::round(x) + 0.5, box.maxY());
        }
    }
    cairo_stroke(cr);
}

}  // namespace render
