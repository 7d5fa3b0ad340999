/*
 * Opens and closes the delete button on table rows by sideways drags. DeletableRows holds ten
 * named rows, of which only the even ones may be deleted; a confirmed delete drops the name and
 * reloads the table, and each selection and deletion is recorded. dragRow aims at the middle of a
 * row, in a table that starts 64 pt down the window and has 44 pt rows. The tests open a row with
 * it, then check the button, its title and where the content moved to, and check every way the
 * button can close without deleting anything.
 */
#include <gtest/gtest.h>

#include "ControllersTestSupport.h"
#include "ui/Button.h"
#include "ui/SystemTexts.h"
#include "ui/TableView.h"
#include "ui/TouchSimulation.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// Ten rows "row <n>" of 44 pt; the even ones may be deleted, and a deletion removes the row.
class DeletableRows : public TableViewDataSource, public TableViewDelegate, public ScopedDelegate {
public:
    // names is the data itself: a deletion shortens it, so the rows after the deleted one each
    // move up by one.
    std::vector<std::string> names;
    std::vector<IndexPath> selected;
    std::vector<IndexPath> deleted;
    std::string deleteTitle;

    DeletableRows() {
        for (int i = 0; i < 10; ++i) names.push_back("row " + std::to_string(i));
    }
    int numberOfRows(TableView&, int) override { return static_cast<int>(names.size()); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath indexPath) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "row");
        // The text is set again on every call, because a dequeued cell still shows the last row it
        // was used for.
        cell->textLabel()->setText(names[static_cast<size_t>(indexPath.row)]);
        return cell;
    }
    // Only even rows (0, 2, 4, ...) may be deleted, so a drag on row 1 must open nothing.
    bool canEditRow(TableView&, IndexPath indexPath) override { return indexPath.row % 2 == 0; }
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle style,
                            IndexPath indexPath) override {
        ASSERT_EQ(style, TableViewCellEditingStyle::Delete);
        deleted.push_back(indexPath);
        // The name is removed first and the table reloaded after, so the reload asks for nine
        // rows. After row 2 goes, row 2 shows "row 3".
        names.erase(names.begin() + indexPath.row);
        table.reloadData();
    }
    std::string titleForDeleteConfirmationButton(TableView&, IndexPath) override {
        return deleteTitle;
    }
    void didSelectRow(TableView&, IndexPath indexPath) override { selected.push_back(indexPath); }
};

}  // namespace

class TableDeleteRowTest : public TableInWindowTest<DeletableRows> {
public:
    // A drag across row `row` by `dx` points, the finger resting before it lifts.
    void dragRow(int row, double dx) {
        // For row 2 this gives y = 64 + 88 + 22 = 174. A leftward drag starts at x 300 and a
        // rightward one at x 20, so a 120 pt move stays in the 320 pt window (300 to 180, or 20 to
        // 140).
        double y = 64 + 44 * row + 22;
        double x = dx < 0 ? 300 : 20;
        // Holding before the lift means the release adds no flick: ten steps over 0.3 s.
        TouchSimulation::drag(window, {x, y}, {x + dx, y},
                              {.steps = 10, .duration = 0.3, .release = DragRelease::Hold});
        loop().settle();
    }
};

TEST_F(TableDeleteRowTest, ALeftwardDragOpensTheDeleteButtonAndItsTapDeletesTheRow) {
    rows.deleteTitle = "删除";
    dragRow(2, -120);
    ASSERT_EQ(table->rowShowingDeleteButton(), (IndexPath{0, 2}));
    auto button = table->deleteButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "删除");
    auto cell = table->cellForRowAtIndexPath({0, 2});
    // Layout must run before the content frame reflects the open button.
    window->layoutIfNeeded();
    EXPECT_EQ(cell->contentView()->frame().x(), -button->frame().width())
        << "the row's content stands aside for the button";
    EXPECT_TRUE(rows.selected.empty()) << "a drag across a row selects nothing";

    EXPECT_TRUE(TouchSimulation::tapView(button));
    loop().settle();
    // The index path is the one the row had when the drag opened it.
    EXPECT_EQ(rows.deleted, std::vector<IndexPath>{(IndexPath{0, 2})});
    EXPECT_FALSE(table->rowShowingDeleteButton());
    EXPECT_EQ(rows.names.size(), 9u);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->textLabel()->text(), "row 3");
}

TEST_F(TableDeleteRowTest, OnlyEditableRowsOpenAndTheToolkitNamesTheButtonUnlessTheListDoes) {
    dragRow(1, -120);
    // The test goes on after this check, so row 1 is also checked for not having been selected.
    EXPECT_FALSE(table->rowShowingDeleteButton()) << "row 1 may not be deleted";
    EXPECT_TRUE(rows.selected.empty()) << "a drag across a row is no tap on it";

    SystemTexts::setPreferredLanguage("zh");
    dragRow(4, -120);

    ASSERT_TRUE(table->deleteButton());
    EXPECT_EQ(table->deleteButton()->currentTitle(), "删除");
}

TEST_F(TableDeleteRowTest, AnyOtherTouchARightwardDragAScrollOrAReloadClosesItWithoutDeleting) {
    struct Case {
        const char* what;
        std::function<void(TableDeleteRowTest&)> close;
    };
    const Case cases[] = {
        {"a tap on another row",
         [](TableDeleteRowTest& t) {
             TouchSimulation::tap(t.window, {100, 64 + 44 * 5 + 22});
         }},
        {"a tap on the open row itself",
         [](TableDeleteRowTest& t) {
             TouchSimulation::tap(t.window, {60, 64 + 44 * 0 + 22});
         }},
        {"a rightward drag", [](TableDeleteRowTest& t) { t.dragRow(0, 120); }},
        {"a scroll",
         [](TableDeleteRowTest& t) {
             t.table->setContentOffset({0, 30});
         }},
        {"a reload", [](TableDeleteRowTest& t) { t.table->reloadData(); }},
    };
    for (const Case& c : cases) {
        // The scroll case leaves the offset at 30, so the offset is set back to 0 to put row 0 at
        // y 64 to 108 before it is opened again.
        table->setContentOffset({0, 0});
        dragRow(0, -120);
        ASSERT_TRUE(table->rowShowingDeleteButton()) << c.what;
        c.close(*this);
        loop().settle();
        EXPECT_FALSE(table->rowShowingDeleteButton()) << c.what;
        EXPECT_FALSE(table->deleteButton()) << c.what;
        // The check is guarded because row 0 may have no cell once a case has run.
        if (auto cell = table->cellForRowAtIndexPath({0, 0})) {
            EXPECT_EQ(cell->contentView()->frame().x(), 0) << c.what;
        }
        EXPECT_TRUE(rows.deleted.empty()) << c.what;
        EXPECT_TRUE(rows.selected.empty()) << c.what << ": the closing touch selects nothing";
    }
}
