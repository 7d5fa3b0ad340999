#include "ui/PageControl.h"

#include <algorithm>

#include "ui/GestureRecognizer.h"

namespace ui {

void PageControl::setNumberOfPages(int pages) {
    numberOfPages_ = std::max(0, pages);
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
    if (pages <= 0) return {0, 37};
    return {7.0 * pages + 9.0 * (pages - 1) + 16, 37};
}

void PageControl::didTapInside(const Touch& touch) {
    Point p = convertFromView(touch.location, nullptr);
    int page = p.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1;
    page = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    if (page == currentPage_) return;
    setCurrentPage(page);
    sendActions(ControlEvent::ValueChanged);
}

}  // namespace ui
