#include <cairo.h>

#include <cmath>

#include "ViewPainters.h"
#include "ui/AnnotationView.h"
#include "ui/MapView.h"

namespace render {

namespace {

// A step of 1, 2 or 5 times a power of ten, about a quarter of the span: a few lines in sight.
double gridStep(double span) {
    double rough = span / 4;
    if (!(rough > 0) || !std::isfinite(rough)) return 0;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    return 10 * power;
}

ui::Color pinColorOf(ui::PinColor color) {
    switch (color) {
        case ui::PinColor::Red:
            return ui::Color::rgb(222, 52, 46);
        case ui::PinColor::Green:
            return ui::Color::rgb(52, 168, 83);
        case ui::PinColor::Purple:
            return ui::Color::rgb(142, 68, 173);
    }
    return ui::Color::rgb(222, 52, 46);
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
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1);
    double latStep = gridStep(region.span.latitudeDelta);
    double lonStep = gridStep(region.span.longitudeDelta);
    if (latStep > 0) {
        ui::Coordinate top = map.coordinateForPoint({0, 0});
        double first = std::floor(top.latitude / latStep) * latStep;
        for (int i = 0; i < 64; ++i) {
            double y = map.pointForCoordinate({first - i * latStep, region.center.longitude}).y;
            if (y > box.maxY()) break;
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

bool drawAnnotationView(const DrawContext& context, const ui::AnnotationView& view,
                        double opacity) {
    cairo_t* cr = context.cr;
    ui::Rect box = view.bounds();
    if (const auto* pin = dynamic_cast<const ui::PinAnnotationView*>(&view)) {
        double head = box.width() * 0.4;
        double cx = box.midX();
        cairo_new_path(cr);
        // The needle from under the head to the point on the mark.
        context.setColor(ui::Color::gray(0.35), opacity);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, cx, box.y() + head * 2);
        cairo_line_to(cr, cx, box.maxY());
        cairo_stroke(cr);
        context.setColor(pinColorOf(pin->pinColor()), opacity);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, box.y() + head + 1, head, 0, 2 * M_PI);
        cairo_fill_preserve(cr);
        context.setColor(ui::Color::black(), opacity * 0.3);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        context.setColor(ui::Color::white(), opacity * 0.6);
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx - head * 0.35, box.y() + head * 0.65 + 1, head * 0.3, 0, 2 * M_PI);
        cairo_fill(cr);
        return true;
    }
    if (dynamic_cast<const ui::UserLocationView*>(&view)) {
        double r = std::min(box.width(), box.height()) / 2;
        context.setColor(ui::Color::white(), opacity);
        cairo_new_sub_path(cr);
        cairo_arc(cr, box.midX(), box.midY(), r, 0, 2 * M_PI);
        cairo_fill(cr);
        context.setColor(ui::Color::rgb(0, 122, 255), opacity);
        cairo_new_sub_path(cr);
        cairo_arc(cr, box.midX(), box.midY(), r * 0.65, 0, 2 * M_PI);
        cairo_fill(cr);
        return true;
    }
    if (view.image()) return context.drawImage(view.image(), box, opacity);
    return false;
}

}  // namespace render
