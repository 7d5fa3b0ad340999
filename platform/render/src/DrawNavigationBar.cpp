/*
 * Draws a navigation bar's bottom edge: a line one device pixel tall in 30% black along the bottom
 * of its bounds.
 */
#include "ViewPainters.h"
#include "ui/NavigationBar.h"

namespace render {

void drawNavigationBarEdge(const DrawContext& context, const ui::NavigationBar& bar,
                           double opacity) {
    ui::Rect box = bar.bounds();
    double line = context.hairline();
    context.fillRect({box.x(), box.maxY() - line, box.width(), line},
                     ui::Color::black().withAlpha(0.3), opacity);
}

}  // namespace render
