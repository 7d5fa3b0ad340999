/*
 * Exercises PickerView against Wheels, which serves columns of strings and records every (row,
 * component) selection the picker reports. The fixture places a 320x216 picker on a root view and
 * wires Wheels as both data source and delegate, then unhooks them in TearDown. rowPoint turns
 * "rows from the selection band" into root coordinates, so drags and taps can aim at rows. The
 * tests cover counts cached until reload, selection clamping, drag, fling and tap gestures, and
 * columns laid out side by side. They also cover animated selection on the loop's clock, sideways
 * drags yielding to an enclosing pager, and properties set from layout files.
 */
#include "ControlsTestSupport.h"
#include "ui/LayoutLoader.h"
#include "ui/PickerView.h"
#include "ui/ScrollView.h"
#include "ui/TouchSimulation.h"
#include "ui/ViewFactory.h"

using namespace ui;

namespace {

// Wheels of texts; records what the picker tells it.
struct Wheels : PickerViewDataSource, PickerViewDelegate, ScopedDelegate {
    std::vector<std::vector<std::string>> items;
    // Only didSelectRow fills this, so it holds selections reported by the picker; after changes
    // made by code the tests expect it to stay empty.
    std::vector<std::pair<int, int>> selections;  // (row, component)

    int numberOfComponents(PickerView&) override { return static_cast<int>(items.size()); }
    // These index items without checks, so the picker may only ask for components and rows within
    // the counts it has read.
    int numberOfRows(PickerView&, int component) override {
        return static_cast<int>(items[static_cast<size_t>(component)].size());
    }
    std::string titleForRow(PickerView&, int row, int component) override {
        return items[static_cast<size_t>(component)][static_cast<size_t>(row)];
    }
    void didSelectRow(PickerView&, int row, int component) override {
        selections.emplace_back(row, component);
    }
};

}  // namespace

class PickerViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        root = makeRoot();
        picker = add<PickerView>(root, {0, 200, 320, 216}, "picker");
        wheels.items = {{"北京", "上海", "广州", "深圳", "杭州"}};
        picker->setDataSource(&wheels);
        picker->setDelegate(&wheels);
    }
    void TearDown() override {
        // The picker was given raw pointers to the wheels member; clearing them before the base
        // TearDown keeps the picker from pointing at the fixture after teardown.
        picker->setDataSource(nullptr);
        picker->setDelegate(nullptr);
        ControlsTest::TearDown();
    }
    // The centre of `row` rows below (negative: above) the selection band of `component`.
    Point rowPoint(int offset, int component = 0) const {
        // For example, offset 1 in component 0 gives the column's horizontal centre at band.midY()
        // + kRowHeight. The point is then converted out of the picker's coordinates with a null
        // target view, for use with TouchSimulation on root.
        Rect column = picker->rectForComponent(component);
        Rect band = picker->selectionBand();
        return picker->convertToView({column.midX(), band.midY() + offset * PickerView::kRowHeight},
                                     nullptr);
    }
    ViewPtr root;
    PickerViewPtr picker;
    Wheels wheels;
};

TEST_F(PickerViewTest, ReadsCountsAndTitlesAndKeepsSelectionsWithinTheRows) {
    EXPECT_EQ(picker->numberOfComponents(), 1);
    EXPECT_EQ(picker->numberOfRows(0), 5);
    EXPECT_EQ(picker->titleForRow(1, 0), "上海");
    // A row past the end reads as an empty title rather than failing.
    EXPECT_EQ(picker->titleForRow(5, 0), "");
    EXPECT_EQ(picker->selectedRow(0), 0);
    EXPECT_EQ(picker->selectedRow(1), -1);  // no such wheel

    struct Case {
        std::string name;
        int select;
        std::vector<std::string> newItems;
        int expected;
    };
    const std::vector<Case> cases = {
        {"within the rows", 3, {"a", "b", "c", "d", "e"}, 3},
        {"past the end is clamped", 9, {"a", "b", "c", "d", "e"}, 4},
        {"before the start is clamped", -2, {"a", "b", "c", "d", "e"}, 0},
        {"fewer rows pull it back", 4, {"a", "b"}, 1},
        {"no rows: none selected", 1, {}, -1},
    };
    // Each case starts from five rows, selects without animation, and then reloads with the new
    // items. For example, row 4 with only two new rows is pulled back to 1, and an empty column
    // reports -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wheels.items = {{"1", "2", "3", "4", "5"}};
        picker->reloadAllComponents();
        picker->selectRow(c.select, 0, false);
        wheels.items = {c.newItems};
        picker->reloadAllComponents();
        EXPECT_EQ(picker->selectedRow(0), c.expected);
    }
    // No selectRow or reload call above reached didSelectRow.
    EXPECT_TRUE(wheels.selections.empty());  // code tells no one
}

TEST_F(PickerViewTest, CountsAreReadAgainOnlyOnReload) {
    EXPECT_EQ(picker->numberOfRows(0), 5);
    wheels.items[0].push_back("成都");
    // Growing the data source alone leaves the cached count at 5; reloadComponent(0) reads the
    // count again.
    EXPECT_EQ(picker->numberOfRows(0), 5);
    picker->reloadComponent(0);
    EXPECT_EQ(picker->numberOfRows(0), 6);
}

TEST_F(PickerViewTest, APersonTurnsAWheelByDraggingOrTapping) {
    struct Case {
        std::string name;
        std::function<void()> act;
        int expected;
        bool told;
    };
    // The cases run in order without resetting the selection, so each starts where the last ended.
    // From 0, two rows up gives 2, one down gives 1, and the 15-point drag springs back to 1. The
    // five-row drag clamps 6 to 4, and the fling carries from 4 back to 0. Tapping above row 0
    // while at 1 finds no row and changes nothing.
    const std::vector<Case> cases = {
        {"drag up two rows", [&] { TouchSimulation::drag(root, rowPoint(1), rowPoint(-1)); }, 2,
         true},
        {"drag down one row", [&] { TouchSimulation::drag(root, rowPoint(-1), rowPoint(0)); }, 1,
         true},
        {"a short drag springs back",
         [&] {
             Point from = rowPoint(0);
             TouchSimulation::drag(root, from, {from.x, from.y - 15});
         },
         1, false},
        {"drag past the end stops at the last row",
         [&] { TouchSimulation::drag(root, rowPoint(2), rowPoint(-3)); }, 4, true},
        {"a flick carries on",
         [&] {
             TouchSimulation::drag(root, rowPoint(0), rowPoint(1),
                                   {.steps = 4, .duration = 0.05, .release = DragRelease::Fling});
         },
         0, true},
        {"tap the row below", [&] { TouchSimulation::tap(root, rowPoint(1)); }, 1, true},
        {"tap the selected row", [&] { TouchSimulation::tap(root, rowPoint(0)); }, 1, false},
        {"tap above the first row", [&] { TouchSimulation::tap(root, rowPoint(-2)); }, 1, false},
        {"tap two rows up",
         [&] {
             picker->selectRow(3, 0, false);
             TouchSimulation::tap(root, rowPoint(-2));
         },
         1, true},
        {"tap below the last row",
         [&] {
             picker->selectRow(4, 0, false);
             TouchSimulation::tap(root, rowPoint(1));
         },
         4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wheels.selections.clear();
        c.act();
        loop().settle();
        EXPECT_EQ(picker->selectedRow(0), c.expected);
        if (c.told) {
            EXPECT_EQ(wheels.selections, (std::vector<std::pair<int, int>>{{c.expected, 0}}));
        } else {
            EXPECT_TRUE(wheels.selections.empty());
        }
        // After the loop settles, the drawn wheel rests exactly on the selected row.
        EXPECT_EQ(picker->wheelPosition(0, loop().now()), c.expected);
    }
}

TEST_F(PickerViewTest, EachWheelTurnsOnItsOwn) {
    wheels.items = {{"a", "b", "c"}, {"1", "2", "3", "4"}};
    picker->reloadAllComponents();
    // Two columns split the 320-point width evenly.
    EXPECT_EQ(picker->rectForComponent(0), Rect(0, 0, 160, 216));
    EXPECT_EQ(picker->rectForComponent(1), Rect(160, 0, 160, 216));
    // A drag in column 1 moves only that column, and the delegate hears (2, 1).
    TouchSimulation::drag(root, rowPoint(1, 1), rowPoint(-1, 1));
    loop().settle();
    EXPECT_EQ(picker->selectedRow(0), 0);
    EXPECT_EQ(picker->selectedRow(1), 2);
    EXPECT_EQ(wheels.selections, (std::vector<std::pair<int, int>>{{2, 1}}));
    // chooseRow reports to the delegate like a user choice. It returns false for row 3 of the
    // three-row column and for the missing component 2, and those calls leave the selection at 1.
    EXPECT_TRUE(picker->chooseRow(1, 0));
    EXPECT_FALSE(picker->chooseRow(3, 0));
    EXPECT_FALSE(picker->chooseRow(0, 2));
    EXPECT_EQ(picker->selectedRow(0), 1);
    EXPECT_EQ(wheels.selections.back(), (std::pair<int, int>{1, 0}));
}

TEST_F(PickerViewTest, AnAnimatedSelectionTurnsTheWheelOnTheClock) {
    double start = loop().now();
    picker->selectRow(4, 0, true);
    // wheelPosition is sampled at a given time; it starts at 0 and, per the assertions below, lies
    // strictly between 0 and 4 halfway through kSettleDuration.
    EXPECT_EQ(picker->selectedRow(0), 4);  // the model moves at once
    EXPECT_EQ(picker->wheelPosition(0, start), 0);
    double halfway = picker->wheelPosition(0, start + PickerView::kSettleDuration / 2);
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 4);
    EXPECT_TRUE(loop().hasRunningAnimations());
    loop().advance(PickerView::kSettleDuration);
    EXPECT_FALSE(loop().hasRunningAnimations());
    EXPECT_EQ(picker->wheelPosition(0, loop().now()), 4);
    // A selection without animation moves the wheel at once, and neither selection made by code is
    // reported.
    picker->selectRow(1, 0, false);
    EXPECT_EQ(picker->wheelPosition(0, loop().now()), 1);
    EXPECT_TRUE(wheels.selections.empty());
}

TEST_F(PickerViewTest, ASidewaysDragIsLeftToAPagerAround) {
    auto pager = add<ScrollView>(root, {0, 0, 320, 480});
    pager->setContentSize({640, 480});
    pager->setPagingEnabled(true);
    picker->removeFromSuperview();
    pager->addSubview(picker);
    // A 200-point leftward drag over the picker pages the scroll view to x 320 and leaves the
    // selection alone; the vertical drag after it still turns the wheel two rows.
    TouchSimulation::drag(root, rowPoint(0), {rowPoint(0).x - 200, rowPoint(0).y});
    loop().settle();
    EXPECT_EQ(pager->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(picker->selectedRow(0), 0);
    pager->setContentOffset({0, 0});
    TouchSimulation::drag(root, rowPoint(1), rowPoint(-1));
    loop().settle();
    EXPECT_EQ(picker->selectedRow(0), 2);
}

TEST_F(PickerViewTest, LayoutFilesKnowThePicker) {
    auto& factory = ViewFactory::shared();
    auto made = std::dynamic_pointer_cast<PickerView>(factory.make("PickerView"));
    ASSERT_TRUE(made);
    // The setter returns an optional whose emptiness means success; a string given where a bool is
    // expected yields a value, which is the error.
    auto setter = factory.findProperty("PickerView", "showsSelectionIndicator");
    ASSERT_TRUE(setter);
    EXPECT_FALSE((*setter)(*made, LayoutJson(true)).has_value());
    EXPECT_TRUE(made->showsSelectionIndicator());
    EXPECT_TRUE((*setter)(*made, LayoutJson("yes")).has_value());
    EXPECT_TRUE(factory.findProperty("PickerView", "frame"));
}
