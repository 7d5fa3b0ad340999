/*
 * Keeps a page count and a clamped current page for a page indicator control, and asks for a
 * redraw after every setter. A tap left or right of the middle becomes a one-page step that sends
 * ValueChanged. layoutType exposes the same setters to layout files by property name. describe
 * reports "n of m" unless there is nothing to show.
 */
#include "ui/PageControl.h"

#include <algorithm>

#include "ui/GestureRecognizer.h"
#include "ui/LayoutProperty.h"

namespace ui {

void PageControl::setNumberOfPages(int pages) {
    numberOfPages_ = std::max(0, pages);
    // Re-clamping keeps the current page valid after the count shrinks: on page 4 of 5, setting 3
    // pages moves it to 2; with 0 pages it becomes 0.
    currentPage_ = std::clamp(currentPage_, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setCurrentPage(int page) {
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(Color color) {
    indicatorColor_ = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(Color color) {
    currentIndicatorColor_ = color;
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) {
    // Each indicator is 7 wide with 9 between them plus 16 of margin: 3 pages give 21 + 18 + 16 =
    // 55. The height is always 37.
    if (pages <= 0) return {0, 37};
    return {7.0 * pages + 9.0 * (pages - 1) + 16, 37};
}

void PageControl::didTapInside(const Touch& touch) {
    Point p = convertFromView(touch.location, nullptr);
    // Taps left of the centre step back; taps at or right of it step forward.
    int page = p.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1;
    page = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    // On the first or last page the clamp returns the same page, so nothing is redrawn or sent.
    if (page == currentPage_) return;
    setCurrentPage(page);
    sendActions(ControlEvent::ValueChanged);
}

ViewDescription PageControl::describe() const {
    // Zero pages, or a single page while hidesForSinglePage is set, are described as skipped.
    if (numberOfPages() == 0 || (hidesForSinglePage() && numberOfPages() == 1)) {
        return {.inside = ViewDescription::Inside::Skip};
    }
    // The text counts pages from 1: currentPage 0 with 3 pages reads "1 of 3".
    return {.kind = ViewKind::Pages,
            .text = std::to_string(currentPage() + 1) + " of " + std::to_string(numberOfPages()),
            .inside = ViewDescription::Inside::Skip,
            .tap = tapWhenEnabled(*this)};
}

LayoutType PageControl::layoutType() {
    using namespace LayoutProperty;
    return {.name = "PageControl",
            .base = "Control",
            .maker = [] { return View::make<PageControl>(); },
            .properties = {
                {"numberOfPages",
                 property<PageControl>(kInteger, "a whole number",
                                       [](PageControl& v, int n) { v.setNumberOfPages(n); })},
                {"currentPage",
                 property<PageControl>(kInteger, "a whole number",
                                       [](PageControl& v, int n) { v.setCurrentPage(n); })},
                {"hidesForSinglePage",
                 property<PageControl>(kBool, "true or false",
                                       [](PageControl& v, bool b) { v.setHidesForSinglePage(b); })},
                {"pageIndicatorTintColor", property<PageControl>(kColor, kColorKind,
                                                                 [](PageControl& v, Color c) {
                                                                     v.setPageIndicatorTintColor(c);
                                                                 })},
                {"currentPageIndicatorTintColor",
                 property<PageControl>(
                     kColor, kColorKind,
                     [](PageControl& v, Color c) { v.setCurrentPageIndicatorTintColor(c); })},
            }};
}

}  // namespace ui
