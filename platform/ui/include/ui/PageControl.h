#pragma once

#include "ui/Color.h"
#include "ui/Control.h"

namespace ui {

// A row of dots, one per page, the current one highlighted. A tap on either half moves one
// page that way and sends ValueChanged.
class PageControl : public Control {
public:
    PageControl() = default;
    explicit PageControl(Rect frame) : Control(frame) {}
    std::string typeName() const override { return "PageControl"; }
    // The type layout files name it by, with its properties (ui/ViewFactory.h).
    static LayoutType layoutType();
    ViewDescription describe() const override;

    int numberOfPages() const { return numberOfPages_; }
    void setNumberOfPages(int pages);
    // Kept within 0 .. numberOfPages - 1.
    int currentPage() const { return currentPage_; }
    void setCurrentPage(int page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides);
    Color pageIndicatorTintColor() const { return indicatorColor_; }
    void setPageIndicatorTintColor(Color color);
    Color currentPageIndicatorTintColor() const { return currentIndicatorColor_; }
    void setCurrentPageIndicatorTintColor(Color color);

    // The size the dots of `pages` pages take (7 pt dots, 9 pt apart, 37 pt high).
    static Size sizeForNumberOfPages(int pages);
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(numberOfPages_); }
    ControlEvent primaryActionEvent() const override { return ControlEvent::ValueChanged; }

protected:
    void didTapInside(const Touch& touch) override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
    bool hidesForSinglePage_ = false;
    Color indicatorColor_ = Color::white().withAlpha(0.5);
    Color currentIndicatorColor_ = Color::white();
};

}  // namespace ui
