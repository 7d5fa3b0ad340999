/*
 * Paints the parts of a table cell the toolkit leaves to the renderer: the grey selection fill and
 * the standard accessory shapes at the right margin. Each steps aside when the cell supplies its
 * own view for that part, a selected-background view or an accessory view. Accessories are fixed
 * point-size shapes centred on the cell's middle, ending at the margin.
 */
#include <cmath>

#include "PangoTextEngine.h"
#include "ViewPainters.h"
#include "ui/TableViewCell.h"

namespace render {

namespace {

const ui::Color kDisclosureColor = ui::Color::rgb(199, 199, 204);
const ui::Color kSelectionColor = ui::Color::rgb(217, 217, 217);
const ui::Color kTint = ui::Color::rgb(0, 122, 255);

// Strokes a tick through three points of `box`: the left middle, 35% across the bottom, then the
// top right. The save and restore keep the round caps and joins from reaching later drawing.
void drawCheckmark(const DrawContext& context, ui::Rect box, ui::Color tint, double opacity) {
    cairo_t* cr = context.cr;
    cairo_save(cr);
    cairo_move_to(cr, box.x(), box.midY());
    cairo_line_to(cr, box.x() + box.width() * 0.35, box.maxY());
    cairo_line_to(cr, box.maxX(), box.y());
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    context.setColor(tint, opacity);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawInfoButton(const DrawContext& context, ui::Point centre, double opacity) {
    cairo_t* cr = context.cr;
    context.setColor(kTint, opacity);
    cairo_set_line_width(cr, 1);
    cairo_new_sub_path(cr);
    cairo_arc(cr, centre.x, centre.y, 10.5, 0, 2 * M_PI);
    cairo_stroke(cr);
    ui::Font font = ui::Font::bold(14);
    // The "i" is centred by its measured width and half the font's line height, so it sits in the
    // middle of the 10.5-radius ring whatever the font's metrics.
    double width = context.text.lineWidth("i", font);
    context.text.drawLine(cr, "i", font, centre.x - width / 2,
                          centre.y - context.text.lineHeight(font) / 2);
}

}  // namespace

void drawCellSelection(const DrawContext& context, const ui::TableViewCell& cell, double opacity) {
    if (!cell.showsSelection() || cell.selectedBackgroundView()) return;
    context.fillRect(cell.bounds(), kSelectionColor, opacity);
}

void drawCellAccessory(const DrawContext& context, const ui::TableViewCell& cell, double opacity) {
    // A custom accessory view replaces the drawn accessory whatever the type says.
    if (cell.accessoryView()) return;
    ui::Rect box = cell.bounds();
    double right = box.maxX() - ui::TableViewCell::kMargin;
    switch (cell.accessoryType()) {
        case ui::TableViewCellAccessoryType::None:
            return;
        case ui::TableViewCellAccessoryType::DisclosureIndicator:
            context.strokeChevron({right - 8, box.midY() - 6.5, 8, 13}, false, kDisclosureColor, 2,
                                  opacity);
            return;
        case ui::TableViewCellAccessoryType::Checkmark:
            drawCheckmark(context, {right - 14, box.midY() - 5.5, 14, 11},
                          cell.tintColor().value_or(kTint), opacity);
            return;
        case ui::TableViewCellAccessoryType::DetailDisclosureButton:
            drawInfoButton(context, {right - 11, box.midY()}, opacity);
            return;
    }
}

}  // namespace render
