/*
 * Paints a text view's lines in sight in its text colour, clipped to its text rectangle, each at
 * the origin the view computed. Any span being composed is underlined, and while editing the
 * view's caret rectangle is drawn.
 */
#include <algorithm>

#include "PangoTextEngine.h"
#include "ViewPainters.h"
#include "ui/TextView.h"

namespace render {

namespace {
const ui::Color kCaretColor = ui::Color::rgb(0, 122, 255);
}  // namespace

void drawTextView(const DrawContext& context, const ui::TextView& view, double opacity) {
    ui::Rect rect = view.textRect();
    const ui::Font& font = view.font();
    auto lines = view.linesInSight();
    double lineHeight = context.text.lineHeight(font);
    cairo_t* cr = context.cr;
    if (!lines.empty()) {
        cairo_save(cr);
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        cairo_clip(cr);
        context.setColor(view.textColor(), opacity);
        for (const auto& line : lines) {
            if (!line.text.empty()) {
                context.text.drawLine(cr, line.text, font, line.origin.x, line.origin.y);
            }
            // Text being composed is underlined, as the phone marks it.
            if (line.markedRight > line.markedLeft) {
                double under = line.origin.y + lineHeight * 0.92;
                cairo_rectangle(cr, line.markedLeft, under, line.markedRight - line.markedLeft, 1);
                cairo_fill(cr);
            }
        }
        cairo_restore(cr);
    }
    if (view.isEditing()) context.fillRect(view.caretRect(), kCaretColor, opacity);
}

}  // namespace render
