/*
 * Draws a page control's dots in one centred row, the current page in its own tint.
 */
#include <cmath>

#include "ViewPainters.h"
#include "ui/PageControl.h"

namespace render {

void drawPageControl(const DrawContext& context, const ui::PageControl& control, double opacity) {
    int pages = control.numberOfPages();
    // No pages, or one page set to hide, draws nothing.
    if (pages <= 0 || (pages == 1 && control.hidesForSinglePage())) return;
    constexpr double kDot = 7, kGap = 9;
    ui::Rect box = control.bounds();
    // The row is centred: 3 pages span 3·7 + 2·9 = 39, so the first dot starts 19.5 left of the
    // middle.
    double x = box.midX() - (pages * kDot + (pages - 1) * kGap) / 2;
    double y = box.midY();
    for (int page = 0; page < pages; ++page) {
        context.setColor(page == control.currentPage() ? control.currentPageIndicatorTintColor()
                                                       : control.pageIndicatorTintColor(),
                         opacity);
        cairo_arc(context.cr, x + kDot / 2, y, kDot / 2, 0, 2 * M_PI);
        cairo_fill(context.cr);
        x += kDot + kGap;
    }
}

}  // namespace render
