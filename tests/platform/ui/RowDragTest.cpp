#include <gtest/gtest.h>

#include <cmath>

#include "ControllersTestSupport.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/TableView.h"
#include "ui/TouchSimulation.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// Rows whose content slides sideways under a drag (up to 160 pt to the left), as rows with a
// menu behind them do, while up and down drags scroll the list.
class SlidingRows : public TableViewDataSource, public TableViewDelegate, public ScopedDelegate {
public:
    int count = 30;
    std::vector<IndexPath> selected;
    std::vector<std::string> phases;

    int numberOfRows(TableView&, int) override { return count; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath) override {
        auto cell = table.dequeueReusableCell("sliding");
        if (cell) return cell;
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "sliding");
        auto slide = View::make(Rect(0, 0, 320, 44));
        slide->setName("slide");
        cell->contentView()->addSubview(slide);
        std::weak_ptr<View> weakSlide = slide;
        auto startX = std::make_shared<double>(0);
        auto pan =
            std::make_shared<PanGestureRecognizer>([this, weakSlide, startX](GestureRecognizer& g) {
                auto view = weakSlide.lock();
                auto& drag = static_cast<PanGestureRecognizer&>(g);
                if (!view) return;
                Rect f = view->frame();
                switch (drag.state()) {
                    case GestureState::Began:
                        phases.push_back("began");
                        *startX = f.x();
                        break;
                    case GestureState::Changed:
                        view->setFrame({std::clamp(*startX + drag.translation().x, -160.0, 0.0),
                                        f.y(), f.width(), f.height()});
                        break;
                    default:
                        phases.push_back("ended");
                        break;
                }
            });
        pan->setShouldBegin([](const PanGestureRecognizer& drag) {
            Point t = drag.translation();
            return std::abs(t.x) > std::abs(t.y);
        });
        slide->addGestureRecognizer(pan);
        return cell;
    }
    void didSelectRow(TableView&, IndexPath indexPath) override { selected.push_back(indexPath); }
};

}  // namespace

class RowDragTest : public TableInWindowTest<SlidingRows> {
protected:
    double slideX(int row) {
        return table->cellForRowAtIndexPath({0, row})->findByName("slide")->frame().x();
    }
};

TEST_F(RowDragTest, ASidewaysDragSlidesTheRowAndLeavesTheListStill) {
    // Row 2 lies at y 64 + 88 .. 64 + 132 in the window.
    TouchSimulation::drag(window, {300, 170}, {200, 175});
    loop().settle();
    EXPECT_EQ(slideX(2), -100);
    EXPECT_EQ(slideX(1), 0);
    EXPECT_EQ(table->contentOffset(), (Point{0, 0}));
    EXPECT_TRUE(rows.selected.empty());
    EXPECT_EQ(rows.phases, (std::vector<std::string>{"began", "ended"}));

    TouchSimulation::drag(window, {100, 170}, {300, 170});
    EXPECT_EQ(slideX(2), 0);  // back, and no further than closed
}

TEST_F(RowDragTest, AnUpAndDownDragScrollsTheListAndSlidesNoRow) {
    TouchSimulation::drag(window, {300, 300}, {290, 200});
    loop().settle();
    EXPECT_EQ(table->contentOffset(), (Point{0, 100}));
    EXPECT_TRUE(rows.phases.empty());
    for (const auto& cell : table->visibleCells()) {
        EXPECT_EQ(cell->findByName("slide")->frame().x(), 0);
    }
}

TEST_F(RowDragTest, AShortListThatCannotScrollStillLetsRowsSlide) {
    rows.count = 3;
    table->reloadData();
    TouchSimulation::drag(window, {300, 80}, {150, 80});
    EXPECT_EQ(slideX(0), -150);
    TouchSimulation::tap(window, {160, 130});
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 1}}));
}

TEST_F(RowDragTest, ACoverAnswersTouchesForTheViewsBelowIt) {
    // A clear cover over the list decides what a touch lands on: a point within row 1 goes to
    // that row's own hit test, any other point falls through to what lies under the cover.
    class Cover : public View {
    public:
        using View::View;
        std::shared_ptr<TableView> table;
        int asked = 0;
        std::shared_ptr<View> hitTest(Point p) override {
            ++asked;
            auto cell = table->cellForRowAtIndexPath({0, 1});
            Point inCell = cell->convertFromView(convertToView(p, nullptr), nullptr);
            return cell->pointInside(inCell) ? cell->hitTest(inCell) : nullptr;
        }
    };
    auto cover = View::make<Cover>(Rect(0, 64, 320, 440));
    cover->table = table;
    window->addSubview(cover);

    TouchSimulation::drag(window, {300, 130}, {200, 130});  // row 1, under the cover
    EXPECT_EQ(slideX(1), -100);
    TouchSimulation::tap(window, {160, 250});  // row 4, falls through
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 4}}));
    EXPECT_EQ(cover->asked, 2);  // once per touch
}
