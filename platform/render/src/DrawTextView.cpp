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
    auto lines = view.visibleLines();
    double lineHeight = context.text.lineHeight(font);
    cairo_t* cr = context.cr;
    double top = rect.y();
    if (!lines.empty()) {
        cairo_save(cr);
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        cairo_clip(cr);
        context.setColor(view.textColor(), opacity);
        for (const auto& line : lines) {
            double x = rect.x();
            if (view.textAlignment() != ui::TextAlignment::Left) {
                double room = rect.width() - context.text.lineWidth(line, font);
                x += view.textAlignment() == ui::TextAlignment::Center ? room / 2 : room;
            }
            if (!line.empty()) context.text.drawLine(cr, line, font, x, top);
            top += lineHeight;
        }
        cairo_restore(cr);
    }
    if (view.isEditing()) {
        // After the last character, on the last line (a new line when the text ends in a break).
        bool freshLine = lines.empty() || (!view.text().empty() && view.text().back() == '\n');
        double caretTop = freshLine ? top : top - lineHeight;
        double caretX = rect.x();
        if (!freshLine) caretX += context.text.lineWidth(lines.back(), font);
        caretX = std::min(caretX, rect.maxX() - 2);
        caretTop = std::min(caretTop, rect.maxY() - lineHeight);
        context.fillRect({caretX, caretTop + lineHeight * 0.1, 2, lineHeight * 0.8}, kCaretColor,
                         opacity);
    }
}

}  // namespace render
