/*
 * Paints a text field. The border comes first, then the shown text, clipped to the text rectangle,
 * with any text being composed appended and underlined. The caret is drawn while editing, and the
 * clear button when shown. The field supplies what to show, where the line goes and where the
 * caret sits, through placeText given the measured width. This code only measures with the text
 * engine and paints.
 */
#include <algorithm>
#include <cmath>

#include "PangoTextEngine.h"
#include "ViewPainters.h"
#include "ui/TextField.h"

namespace render {

namespace {

const ui::Color kPlaceholderColor = ui::Color::rgb(199, 199, 205);
const ui::Color kCaretColor = ui::Color::rgb(0, 122, 255);
const ui::Color kClearButtonColor = ui::Color::rgb(180, 180, 186);

void drawBorder(const DrawContext& context, const ui::TextField& field, double opacity) {
    ui::Rect box = field.bounds();
    switch (field.borderStyle()) {
        case ui::TextBorderStyle::None:
            return;
        case ui::TextBorderStyle::RoundedRect:
            // The rounded style is filled white first, and its outline is then stroked by the
            // shared stroke below.
            context.fillRect(box, ui::Color::white(), opacity, 5);
            context.setColor(ui::Color::gray(0.8), opacity);
            context.addRoundedRect(box.insetBy(0.25, 0.25), 5);
            cairo_set_line_width(context.cr, 0.5);
            break;
        case ui::TextBorderStyle::Line:
        case ui::TextBorderStyle::Bezel:
            context.setColor(field.borderStyle() == ui::TextBorderStyle::Line
                                 ? ui::Color::gray(0.2)
                                 : ui::Color::gray(0.6),
                             opacity);
            context.addRoundedRect(box.insetBy(0.5, 0.5), 0);
            cairo_set_line_width(context.cr, 1);
            break;
    }
    // One stroke serves both drawing cases, each having added its path and set its colour and
    // width; None returned before this.
    cairo_stroke(context.cr);
}

void drawClearButton(const DrawContext& context, ui::Rect text, ui::Rect box, double opacity) {
    // Centres the button midway between the text rectangle's right edge and the field's. Text
    // ending at 180 in a field ending at 210 gives cx 195. The button is a 7-radius disc with a
    // white cross 6 points across.
    double cx = (text.maxX() + box.maxX()) / 2, cy = box.midY();
    cairo_t* cr = context.cr;
    context.setColor(kClearButtonColor, opacity);
    cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
    cairo_fill(cr);
    context.setColor(ui::Color::white(), opacity);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, cx - 3, cy - 3);
    cairo_line_to(cr, cx + 3, cy + 3);
    cairo_move_to(cr, cx + 3, cy - 3);
    cairo_line_to(cr, cx - 3, cy + 3);
    cairo_stroke(cr);
}

}  // namespace

void drawTextField(const DrawContext& context, const ui::TextField& field, double opacity) {
    drawBorder(context, field, opacity);
    ui::Rect rect = field.textRect();
    const ui::Font& font = field.displayFont();
    // Secure entry shows dots and never the text; the placeholder shows in grey. Text being
    // composed follows the text, underlined.
    std::string shown = field.displayText();
    std::string marked = field.displayMarkedText();
    bool placeholder = field.isShowingPlaceholder();
    double textWidth = context.text.lineWidth(shown, font);
    // Placement needs the width of the whole line, shown plus composed; textWidth alone marks
    // where the composed part begins.
    double width = marked.empty() ? textWidth : context.text.lineWidth(shown + marked, font);
    double lineHeight = context.text.lineHeight(font);
    auto placed = field.placeText(width);
    double top = rect.midY() - lineHeight / 2;
    cairo_t* cr = context.cr;
    // With no text and nothing composed, nothing is drawn here and the caret is still drawn below.
    if (!shown.empty() || !marked.empty()) {
        cairo_save(cr);
        cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
        cairo_clip(cr);
        context.setColor(placeholder ? kPlaceholderColor : field.textColor(), opacity);
        context.text.drawLine(cr, shown + marked, font, placed.x, top);
        if (!marked.empty()) {
            // A 1-point underline under the composed part only, 92% of a line height below the
            // line's top.
            cairo_rectangle(cr, placed.x + textWidth, top + lineHeight * 0.92, width - textWidth,
                            1);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    if (field.isEditing()) {
        // As tall as the text's font, even over a placeholder in another one.
        double caretHeight = context.text.lineHeight(field.font());
        // The caret is 80% of that height, centred on the text rectangle's middle. A 20-point line
        // height gives a 16-point caret starting 8 above the middle.
        context.fillRect({placed.caretX, rect.midY() - caretHeight * 0.4,
                          ui::TextField::kCaretWidth, caretHeight * 0.8},
                         kCaretColor, opacity);
    }
    if (field.isClearButtonShown()) drawClearButton(context, rect, field.bounds(), opacity);
}

}  // namespace render
