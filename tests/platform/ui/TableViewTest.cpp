/*
 * Checks how the table asks its data source for rows, lays them out, reuses cells, selects,
 * scrolls to rows and reads layout files. Rows serves rows "row n", counts every cell request and
 * every new cell, and can give its own height for each row. The table sits 64 pt down the window
 * and shows 440 pt, so with the default 44 pt rows ten rows are in sight. The fixture turns off
 * loading at start, so each test calls reloadData or runs a layout itself before any cell exists.
 */
#include <gtest/gtest.h>

#include "ControllersTestSupport.h"
#include "TableFrames.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/RefreshControl.h"
#include "ui/TableHeaderFooterAppearance.h"
#include "ui/TableView.h"
#include "ui/TouchSimulation.h"

using namespace ui;

namespace {

// Rows "row <n>" from a count per section, with every question counted.
class Rows : public TableViewDataSource, public TableViewDelegate, public ScopedDelegate {
public:
    // One entry per section; the default is a single section of 1000 rows.
    std::vector<int> counts{1000};
    std::function<double(IndexPath)> height;
    // Every call to cellForRow adds to cellRequests, but cellsMade grows only when the queue had
    // no cell to hand back, so the two together show how well cells are reused.
    int cellRequests = 0;
    int cellsMade = 0;
    std::vector<IndexPath> selected;

    int numberOfSections(TableView&) override { return static_cast<int>(counts.size()); }
    int numberOfRows(TableView&, int section) override {
        return counts[static_cast<size_t>(section)];
    }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath indexPath) override {
        ++cellRequests;
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            ++cellsMade;
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Value1, "row");
        }
        cell->textLabel()->setText("row " + std::to_string(indexPath.row));
        return cell;
    }
    double heightForRow(TableView& table, IndexPath indexPath) override {
        // With no height function the base class gives the height, which these tests take to be 44
        // pt.
        return height ? height(indexPath) : TableViewDelegate::heightForRow(table, indexPath);
    }
    void didSelectRow(TableView&, IndexPath indexPath) override { selected.push_back(indexPath); }
};

std::string textOf(const std::shared_ptr<TableViewCell>& cell) {
    return cell->textLabel()->text();
}

}  // namespace

// Each case loads the rows itself: how and when the table asks for them is what is tested.
class TableViewTest : public TableInWindowTest<Rows> {
protected:
    TableViewTest() { loadsRowsAtStart = false; }
};

// The frame given here is not kept: the background view is laid out to the visible bounds (320 by
// 440) and moves with the offset. It is also placed first among the subviews, behind the rows.
TEST_F(TableViewTest, TheBackgroundViewFillsTheAreaInSightBehindTheRows) {
    auto picture = std::make_shared<View>(Rect(0, 40, 320, 100));
    table->setBackgroundView(picture);
    window->layoutIfNeeded();
    EXPECT_EQ(table->subviews().front(), picture);
    EXPECT_EQ(picture->frame(), Rect(0, 0, 320, 440));
    table->setContentOffset({0, 300});
    EXPECT_EQ(picture->frame(), Rect(0, 300, 320, 440));
    table->setBackgroundView(nullptr);
    EXPECT_FALSE(picture->superview());
}

// 1000 rows of 44 pt make the content 44000 pt high. rectForRow works without a cell, so row 999
// starts at 999 * 44 = 43956.
TEST_F(TableViewTest, OnlyVisibleRowsHaveCells) {
    table->reloadData();
    // 440 pt of 44 pt rows: rows 0 to 9.
    EXPECT_EQ(table->visibleCells().size(), 10u);
    EXPECT_EQ(rows.cellRequests, 10);
    EXPECT_EQ(table->contentSize().height, 44000);
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 9}));
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 10})) << "no cell for a row not shown";
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 999}));
    EXPECT_EQ(table->rectForRow({0, 999}), Rect(0, 999 * 44, 320, 44));
    EXPECT_EQ(textOf(table->visibleCells().front()), "row 0");
}

// At offset 440, rows 10 to 19 fill the screen exactly, and each reuses a cell from a row that
// left, so ten cells exist and none wait.
TEST_F(TableViewTest, ScrollingHandsCellsBackAndReusesThem) {
    table->reloadData();
    table->setContentOffset({0, 440});
    auto shown = table->indexPathsForVisibleRows();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), (IndexPath{0, 10}));
    EXPECT_EQ(rows.cellsMade, 10) << "the rows that scrolled in took the cells of those that left";
    EXPECT_EQ(table->queuedCellCount("row"), 0u);

    // Half a row further shows one row more; its cell is new, the queue was empty.
    table->setContentOffset({0, 462});
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 11u);
    // Back to the top: the eleven share ten cells, one waits in the queue.
    table->setContentOffset({0, 0});
    EXPECT_EQ(table->visibleCells().size(), 10u);
    EXPECT_EQ(table->queuedCellCount("row"), 1u);
    EXPECT_LE(rows.cellsMade, 11);

    // Scrolling through all thousand rows keeps the cells made to what one screen needs.
    for (double y = 0; y <= 44000 - 440; y += 100) table->setContentOffset({0, y});
    table->setContentOffset({0, 44000 - 440});
    EXPECT_LE(rows.cellsMade, 12);
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath({0, 999})), "row 999");
}

// The reload puts the ten visible cells in the queue. Three rows then take three of them, leaving
// seven queued, and no new cell is made.
TEST_F(TableViewTest, ReloadPutsVisibleCellsInTheQueueAndAsksAgain) {
    table->reloadData();
    rows.cellRequests = 0;
    rows.counts = {3};
    table->reloadData();
    EXPECT_EQ(rows.cellRequests, 3);
    EXPECT_EQ(table->visibleCells().size(), 3u);
    EXPECT_EQ(table->queuedCellCount("row"), 7u);
    EXPECT_EQ(rows.cellsMade, 10) << "the reload dequeued";
}

// Twenty rows make 880 pt of content, so the 20000 offset is pulled back to 880 - 440 = 440, and
// row 10 is the first one in sight.
TEST_F(TableViewTest, FewerRowsAfterReloadKeepTheOffsetWithinTheContent) {
    table->reloadData();
    table->setContentOffset({0, 20000});
    rows.counts = {20};
    table->reloadData();
    EXPECT_EQ(table->contentOffset().y, 20 * 44 - 440);
    EXPECT_EQ(table->indexPathsForVisibleRows().front(), (IndexPath{0, 10}));
}

TEST_F(TableViewTest, TheFirstLayoutLoadsWithoutAReload) {
    EXPECT_EQ(rows.cellRequests, 0);
    window->layoutIfNeeded();
    EXPECT_EQ(table->visibleCells().size(), 10u);
}

// Header view 0 to 100; section 0 header 100 to 120; rows at 120 and 180, each 60 high; section 1
// header 240 to 260; rows at 260, 290 and 320, each 30 high; end at 350. y 325 falls in row {1,
// 2}, and y 250 falls in a header, which is no row.
TEST_F(TableViewTest, SectionsHeadersAndVariableHeights) {
    rows.counts = {2, 3};
    rows.height = [](IndexPath p) { return p.section == 0 ? 60.0 : 30.0; };
    table->setSectionHeaderHeight(20);
    table->setTableHeaderView(View::make(Rect(0, 0, 320, 100)));
    table->reloadData();
    EXPECT_EQ(table->rectForHeader(0), Rect(0, 100, 320, 20));
    EXPECT_EQ(table->rectForRow({0, 1}), Rect(0, 180, 320, 60));
    EXPECT_EQ(table->rectForHeader(1), Rect(0, 240, 320, 20));
    EXPECT_EQ(table->rectForRow({1, 2}), Rect(0, 320, 320, 30));
    EXPECT_EQ(table->contentSize().height, 350);
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 325}), (IndexPath{1, 2}));
    EXPECT_EQ(table->indexPathForRowAtPoint({10, 250}), std::nullopt) << "a header";
    EXPECT_EQ(table->visibleCells().size(), 5u);
}

TEST_F(TableViewTest, TitledHeadersAndFootersTakeTheApplicationsTint) {
    struct Titled : Rows {
        std::string titleForHeader(TableView&, int) override { return "head"; }
        std::string titleForFooter(TableView&, int) override { return "foot"; }
    } titled;
    titled.counts = {2};
    table->setDataSource(&titled);
    table->setDelegate(&titled);
    // A footer height is set so that the footer has a rect to find a view by.
    table->setSectionFooterHeight(28);
    // Reloads, then picks out the header and footer views by matching their frames to the table's
    // rects.
    auto backgrounds = [&] {
        table->reloadData();
        std::vector<Color> found;
        for (Rect place : {table->rectForHeader(0), table->rectForFooter(0)}) {
            for (const auto& view : table->subviews()) {
                if (view->frame() == place) found.push_back(view->backgroundColor());
            }
        }
        return found;
    };
    EXPECT_EQ(backgrounds(),
              (std::vector<Color>{Color::rgb(247, 247, 247), Color::rgb(247, 247, 247)}));
    TableHeaderFooterAppearance::defaults().tintColor = Color::white();
    EXPECT_EQ(backgrounds(), (std::vector<Color>{Color::white(), Color::white()}));
    // defaults() is assigned through, so it is reset here, and the fixture's rows are put back
    // before titled goes out of scope.
    TableHeaderFooterAppearance::defaults() = {};
    table->setDataSource(&rows);
    table->setDelegate(&rows);
}

TEST_F(TableViewTest, BadHeightsCountAsZero) {
    rows.counts = {3};
    // Row 1 is -5 and the others are NaN, and every one counts as zero, so no row takes up space
    // or gets a cell.
    rows.height = [](IndexPath p) { return p.row == 1 ? -5.0 : std::nan(""); };
    table->reloadData();
    EXPECT_EQ(table->contentSize().height, 0);
    EXPECT_TRUE(table->visibleCells().empty());
}

TEST_F(TableViewTest, ATapSelectsTheRowUnderTheFinger) {
    table->reloadData();
    // Row 2 lies at 88..132 in the table, which starts at 64 in the window.
    TouchSimulation::tap(window, {100, 64 + 100});
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 2}}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 2})->isSelected());

    // y 74 is 10 in the table, which is row 0. Selecting it deselects row 2, because only one row
    // stays selected.
    TouchSimulation::tap(window, {100, 64 + 10});
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 2})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 0}));
}

TEST_F(TableViewTest, ADragScrollsAndSelectsNothing) {
    table->reloadData();
    TouchSimulation::drag(window, {100, 400}, {100, 200});
    loop().settle();
    EXPECT_TRUE(rows.selected.empty());
    // The check only asks for more than 100, because the drag is 200 pt and the release's effect
    // is not pinned down.
    EXPECT_GT(table->contentOffset().y, 100);
}

TEST_F(TableViewTest, ASidewaysDragAlongARowSelectsNothing) {
    table->reloadData();
    TouchSimulation::drag(window, {280, 64 + 100}, {180, 64 + 100});
    loop().settle();
    EXPECT_TRUE(rows.selected.empty());
    // A finger that trembles less than a drag still taps.
    TouchSimulation::drag(window, {100, 64 + 100}, {104, 64 + 103});
    loop().settle();
    EXPECT_EQ(rows.selected, (std::vector<IndexPath>{{0, 2}}));
}

TEST_F(TableViewTest, AButtonInACellTakesTheTapItself) {
    table->reloadData();
    int taps = 0;
    auto button = std::make_shared<Button>(Rect(250, 2, 60, 40));
    button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    table->cellForRowAtIndexPath({0, 0})->contentView()->addSubview(button);
    // The button spans x 250 to 310 and y 2 to 42 in row 0. y 86 is 22 in the table, so the tap
    // lands on the button and the row is not selected.
    TouchSimulation::tap(window, {280, 64 + 22});
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(rows.selected.empty());
}

TEST_F(TableViewTest, SelectionByCode) {
    table->reloadData();
    // Top puts row 500 at the top of the view: 500 * 44 = 22000.
    table->selectRow(IndexPath{0, 500}, false, TableViewScrollPosition::Top);
    EXPECT_EQ(table->contentOffset().y, 500 * 44);
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 500})->isSelected());
    EXPECT_TRUE(rows.selected.empty()) << "no delegate call for code";
    table->setContentOffset({0, 0});
    // Scrolling away and back gives the row a cell again, and the selection is kept with the index
    // path, not the cell.
    table->setContentOffset({0, 500 * 44});
    EXPECT_TRUE(table->cellForRowAtIndexPath({0, 500})->isSelected()) << "kept while away";
    table->deselectRow({0, 500}, false);
    EXPECT_FALSE(table->cellForRowAtIndexPath({0, 500})->isSelected());
    EXPECT_EQ(table->indexPathForSelectedRow(), std::nullopt);
}

// Row 100 spans 4400 to 4444 in a 440 pt view. Middle centres it: 4422 - 220 = 4202. Bottom gives
// 4444 - 440 = 4004. None scrolls only as far as needed: from 0 it ends like Bottom, from 8800 it
// ends like Top, and at 4300 the row is already in sight, so nothing moves.
TEST_F(TableViewTest, ScrollToRowPositions) {
    struct Case {
        TableViewScrollPosition position;
        double start, expected;
    };
    const Case cases[] = {
        {TableViewScrollPosition::Top, 0, 100 * 44},
        {TableViewScrollPosition::Middle, 0, 100 * 44 + 22 - 220},
        {TableViewScrollPosition::Bottom, 0, 101 * 44 - 440},
        {TableViewScrollPosition::None, 0, 101 * 44 - 440},               // just into view
        {TableViewScrollPosition::None, 200 * 44, 100 * 44},              // from below
        {TableViewScrollPosition::None, 100 * 44 - 100, 100 * 44 - 100},  // already shown
        {TableViewScrollPosition::Bottom, 0, 101 * 44 - 440},
    };
    table->reloadData();
    for (const auto& c : cases) {
        table->setContentOffset({0, c.start});
        table->scrollToRow({0, 100}, c.position, false);
        EXPECT_EQ(table->contentOffset().y, c.expected) << static_cast<int>(c.position);
    }
    table->scrollToRow({0, 999}, TableViewScrollPosition::Top, false);
    // Top on row 999 would need 43956, but the offset is held at 44000 - 440 = 43560.
    EXPECT_EQ(table->contentOffset().y, 44000 - 440) << "never beyond the content";
}

TEST_F(TableViewTest, ADataSourceWithoutACellGetsAnEmptyRow) {
    class NoCells : public TableViewDataSource, public ScopedDelegate {
    public:
        int numberOfRows(TableView&, int) override { return 2; }
        std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override {
            return nullptr;
        }
    } none;
    table->setDelegate(nullptr);
    // A nil cell still gives a row in sight, so both rows count as visible. The data source is
    // cleared at the end because none is local.
    table->setDataSource(&none);
    table->reloadData();
    EXPECT_EQ(table->visibleCells().size(), 2u);
    table->setDataSource(nullptr);
}

TEST_F(TableViewTest, TheTypedDequeueTakesCellsOfItsTypeAndMakesTheRest) {
    struct Typed : TableViewCell {
        explicit Typed(const std::string& identifier)
            : TableViewCell(TableViewCellStyle::Default, identifier) {}
    };
    int made = 0;
    auto make = [&made] {
        ++made;
        return std::make_shared<Typed>("typed");
    };
    // Nothing waits: the cell is made (and set up) by the caller.
    std::shared_ptr<Typed> cell = table->dequeueReusableCell("typed", make);
    EXPECT_NE(cell, nullptr);
    EXPECT_EQ(made, 1);
    // A cell of that type at hand is taken as it is.
    table->registerCell("typed", [] { return std::make_shared<Typed>("typed"); });
    EXPECT_NE(table->dequeueReusableCell("typed", make), nullptr);
    EXPECT_EQ(made, 1);
    // One of another type is not handed out as this one: a new cell is made.
    table->registerCell("plain", [] {
        return std::make_shared<TableViewCell>(TableViewCellStyle::Default, "plain");
    });
    // The "plain" factory makes a plain TableViewCell, not a Typed, so it cannot be handed out as
    // a Typed, and make runs a second time.
    EXPECT_NE(table->dequeueReusableCell("plain", make), nullptr);
    EXPECT_EQ(made, 2);
}

// Every request makes a new "fresh" cell, so each screen scrolled past hands ten more to the
// queue. The count must stop at the limit while 199 screens go by.
TEST_F(TableViewTest, TheQueueNeverGrowsPastItsLimit) {
    class Fresh : public TableViewDataSource, public ScopedDelegate {
    public:
        int numberOfRows(TableView&, int) override { return 100000; }
        std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override {
            return std::make_shared<TableViewCell>(TableViewCellStyle::Default, "fresh");
        }
    } fresh;
    table->setDataSource(&fresh);
    table->reloadData();
    for (int i = 1; i < 200; ++i) table->setContentOffset({0, i * 440.0});
    EXPECT_EQ(table->queuedCellCount("fresh"), TableView::kMaxQueuedPerIdentifier);
    table->setDataSource(nullptr);
}

TEST_F(TableViewTest, LayoutFilesKnowTheTable) {
    auto loaded = LayoutLoader::parse(
        R"({"type": "TableView", "frame": [0, 0, 320, 400], "style": "grouped", "rowHeight": 74,
            "separatorStyle": "none", "bounces": false})",
        "inline.json");
    // On failure, the parse result's error().describe() text is printed.
    ASSERT_TRUE(loaded) << loaded.error().describe();
    auto loadedTable = std::dynamic_pointer_cast<TableView>(loaded->root);
    ASSERT_TRUE(loadedTable);
    EXPECT_EQ(loadedTable->style(), TableViewStyle::Grouped);
    EXPECT_EQ(loadedTable->rowHeight(), 74);
    EXPECT_EQ(loadedTable->separatorStyle(), TableViewSeparatorStyle::None);
    EXPECT_FALSE(loadedTable->bounces());

    struct Case {
        const char* json;
        const char* problem;
    };
    // Each message names the property and what was expected. A height given as the string "10" is
    // rejected even though its text is a number.
    const Case wrongs[] = {
        {R"({"type": "TableView", "style": "fancy"})",
         R"(property "style": expected one of "plain", "grouped")"},
        {R"({"type": "TableView", "rowHeight": -1})",
         R"(property "rowHeight": expected a height of 0 or more)"},
        {R"({"type": "TableView", "sectionFooterHeight": "10"})",
         R"(property "sectionFooterHeight": expected a height of 0 or more)"},
        {R"({"type": "TableView", "allowsSelection": "yes"})",
         R"(property "allowsSelection": expected true or false)"},
        {R"({"type": "TableViewCell", "accessoryType": "arrow"})",
         R"(property "accessoryType": expected one of "none", "disclosureIndicator", "checkmark")"},
    };
    for (const auto& c : wrongs) {
        auto wrong = LayoutLoader::parse(c.json, "bad.json");
        ASSERT_FALSE(wrong) << c.json;
        EXPECT_NE(wrong.error().describe().find(c.problem), std::string::npos)
            << wrong.error().describe();
    }
}

TEST_F(TableViewTest, CellStylesLayOutTheirLabels) {
    auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "s");
    cell->setFrame({0, 0, 320, 60});
    cell->textLabel()->setText("上海");
    cell->detailTextLabel()->setText("静安中心");
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->layoutIfNeeded();
    // The disclosure indicator narrows the content by kAccessoryWidth.
    EXPECT_EQ(cell->contentView()->frame().width(), 320 - TableViewCell::kAccessoryWidth);
    EXPECT_LT(cell->textLabel()->frame().y(), cell->detailTextLabel()->frame().y());
    EXPECT_EQ(cell->textLabel()->frame().x(), TableViewCell::kMargin);

    auto plain = std::make_shared<TableViewCell>();
    // A cell built with no arguments has no detail label at all.
    EXPECT_EQ(plain->detailTextLabel(), nullptr);

    // Reuse clears the selection.
    cell->setSelected(true);
    cell->prepareForReuse();
    EXPECT_FALSE(cell->isSelected());
}

// Rows are 76 pt, so the 440 pt view holds about 5.8 rows; one cut off at each end means at most 7
// cells. Five rows take 380 pt, less than the view, so the first case pulls the list far past its
// end.
TEST_F(TableViewTest, EachFrameOfAGlideOrASpringBackDrawsEveryRowInItsPlace) {
    struct Case {
        std::string name;
        int rows;
        bool loadMoreFooter;
        Point from, to;
    };
    const std::vector<Case> cases = {
        // Pulled far past the end, the first rows leave the top and go back to the queue;
        // the spring back brings them in again.
        {"a short list flung far past its end", 5, true, {160, 490}, {160, 70}},
        // The glide passes rows in sight neither where it starts nor where it ends.
        {"a long list flung on", 1000, false, {160, 490}, {160, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows.counts = {c.rows};
        rows.height = [](IndexPath) { return 76.0; };
        // When the load-more footer is present, its action ends refreshing at once, so the drag
        // never leaves it loading.
        table->setRefreshFooter(c.loadMoreFooter ? RefreshFooter::make([this] {
            if (auto footer = table->refreshFooter()) footer->endRefreshing();
        })
                                                 : nullptr);
        table->reloadData();
        table->setContentOffset({0, 0});
        window->layoutIfNeeded();
        TouchSimulation::drag(window, c.from, c.to, {.release = DragRelease::Fling});
        // The footer's loading, if it started, ends at once.
        loop().runPending();
        // Checks every frame recorded during the glide or spring back, not only the final one.
        tableframes::expectEveryFrameDrawsEachRowInItsPlace(*table);
        // A second of loop time brings the list to rest.
        loop().advance(1);
        // At rest only the rows in sight keep their cells.
        EXPECT_LE(table->visibleCells().size(), 7u);
    }
}
