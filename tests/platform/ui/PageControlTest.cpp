/*
 * Drives PageControl and Switch through their setters and simulated taps. The current page is
 * clamped into the page count, including when the count later shrinks. A tap moves one page toward
 * the tapped half and fires ValueChanged only when the page really changes. A Switch reports each
 * flip made by a tap but not a setOn from code.
 */
#include "ControlsTestSupport.h"
#include "ui/PageControl.h"
#include "ui/Switch.h"
#include "ui/TouchSimulation.h"

using namespace ui;

class PageControlTest : public ControlsTest {};

TEST_F(PageControlTest, CurrentPageStaysWithinThePages) {
    struct Case {
        int pages, asked, expected;
    };
    // Each case is {pages, asked, expected}. For example, {3, 5, 2} clamps to the last page, and
    // {0, 2, 0} shows that zero pages still read as page 0.
    for (const auto& c :
         std::vector<Case>{{3, 1, 1}, {3, 5, 2}, {3, -1, 0}, {0, 2, 0}, {1, 0, 0}}) {
        auto dots = View::make<PageControl>();
        dots->setNumberOfPages(c.pages);
        dots->setCurrentPage(c.asked);
        EXPECT_EQ(dots->currentPage(), c.expected);
    }
    auto dots = View::make<PageControl>();
    dots->setNumberOfPages(5);
    dots->setCurrentPage(4);
    dots->setNumberOfPages(2);  // fewer pages pull the current one back
    EXPECT_EQ(dots->currentPage(), 1);
}

TEST_F(PageControlTest, TapOnEitherHalfMovesOnePage) {
    auto root = makeRoot();
    auto dots = add<PageControl>(root, {100, 100, 100, 37});
    dots->setNumberOfPages(3);
    int changes = 0;
    dots->addAction(ControlEvent::ValueChanged, [&](Control&) { ++changes; });
    struct Case {
        double x;
        int page, changes;
    };
    // The control spans x 100 to 200, so 180 lands in the right half and 120 in the left. The
    // third tap is already at the last page, so nothing changes and the count stays at 2.
    const std::vector<Case> taps = {{180, 1, 1}, {180, 2, 2}, {180, 2, 2}, {120, 1, 3}};
    for (const auto& t : taps) {
        TouchSimulation::tap(root, {t.x, 110});
        EXPECT_EQ(dots->currentPage(), t.page);
        EXPECT_EQ(changes, t.changes);
    }
}

TEST_F(PageControlTest, SwitchFlipsOnTap) {
    auto root = makeRoot();
    auto toggle = add<Switch>(root, {10, 10, 51, 31});
    std::vector<bool> seen;
    toggle->addAction(ControlEvent::ValueChanged,
                      [&](Control& c) { seen.push_back(static_cast<Switch&>(c).isOn()); });
    TouchSimulation::tapView(toggle);
    TouchSimulation::tapView(toggle);
    toggle->setOn(true);  // code changes send nothing
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}
