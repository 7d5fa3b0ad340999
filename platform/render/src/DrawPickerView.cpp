/*
 * Draws a picker's wheels as rows of one-line titles around each wheel's position at the frame's
 * time, fading and greying away from the middle, then the selection band's edges, all clipped to
 * the picker's bounds.
 */
#include <algorithm>
#include <cmath>

#include "ViewPainters.h"
#include "ui/PickerView.h"
#include "ui/TextMeasurer.h"

namespace render {

void drawPickerView(const DrawContext& context, const ui::PickerView& picker, double opacity) {
    ui::Rect box = picker.bounds();
    if (box.width() <= 0 || box.height() <= 0) return;
    cairo_t* cr = context.cr;
    cairo_save(cr);
    // The clip keeps rows scrolled past the edges from spilling out; the restore at the end lifts
    // it.
    cairo_rectangle(cr, box.x(), box.y(), box.width(), box.height());
    cairo_clip(cr);
    const double row = ui::PickerView::kRowHeight;
    const double middle = box.midY();
    const double reach = box.height() / 2;
    const auto& measurer = ui::TextMeasurer::current();
    for (int c = 0; c < picker.numberOfComponents(); ++c) {
        int rows = picker.numberOfRows(c);
        if (rows == 0) continue;
        ui::Rect column = picker.rectForComponent(c);
        double at = picker.wheelPosition(c, context.time);
        // Only rows within half the height of the middle, plus one each side, are drawn: with
        // reach of 3 rows and position 5.4, rows 1 to 10, clamped to the rows there are.
        int first = std::max(0, static_cast<int>(std::floor(at - reach / row)) - 1);
        int last = std::min(rows - 1, static_cast<int>(std::ceil(at + reach / row)) + 1);
        for (int r = first; r <= last; ++r) {
            double centre = middle + (r - at) * row;
            // Rows fade and grey towards the wheel's rim, as on a drum seen from the front.
            double away = std::min(1.0, std::abs(centre - middle) / reach);
            // Only a row centred within half a row of the middle is black.
            bool onBand = std::abs(centre - middle) < row / 2;
            ui::Color color = onBand ? ui::Color::black() : ui::Color::gray(0.45);
            ui::Rect slot(column.x() + 4, centre - row / 2, std::max(0.0, column.width() - 8), row);
            auto lines = measurer.lines(picker.titleForRow(r, c), picker.font(), slot.width(), 1,
                                        ui::LineBreakMode::TruncateTail);
            // Opacity falls from full at the middle to a quarter at the rim.
            context.drawTextLines(lines, picker.font(), color, ui::TextAlignment::Center, slot,
                                  opacity * (1 - 0.75 * away));
        }
    }
    if (picker.showsSelectionIndicator()) {
        ui::Rect band = picker.selectionBand();
        context.setColor(ui::Color::gray(0.78), opacity);
        // The band edges are one device pixel thick, stroked as one path.
        cairo_set_line_width(cr, context.hairline());
        for (double y : {band.y(), band.maxY()}) {
            cairo_move_to(cr, box.x(), y);
            cairo_line_to(cr, box.maxX(), y);
        }
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace render
