#include <algorithm>
#include <cmath>

#include "ViewPainters.h"
#include "ui/ActivityIndicatorView.h"

namespace render {

void drawActivityIndicatorView(const DrawContext& context, const ui::ActivityIndicatorView& view,
                               double opacity) {
    constexpr int kSpokes = 12;
    ui::Rect box = view.bounds();
    double size = std::min(box.width(), box.height());
    if (size <= 0) return;
    // It turns one spoke per twelfth of a second of the clock, so a snapshot shows where the
    // spinner stands at that moment.
    int lead = static_cast<int>(std::floor(context.time * kSpokes)) % kSpokes;
    if (lead < 0) lead += kSpokes;
    cairo_t* cr = context.cr;
    cairo_save(cr);
    cairo_translate(cr, box.midX(), box.midY());
    cairo_set_line_width(cr, size * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < kSpokes; ++i) {
        double angle = 2 * M_PI * i / kSpokes - M_PI / 2;
        int behind = (lead - i + kSpokes) % kSpokes;
        context.setColor(ui::Color::white(), opacity * (1 - 0.75 * behind / (kSpokes - 1)));
        cairo_move_to(cr, std::cos(angle) * size * 0.25, std::sin(angle) * size * 0.25);
        cairo_line_to(cr, std::cos(angle) * size * 0.45, std::sin(angle) * size * 0.45);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace render
