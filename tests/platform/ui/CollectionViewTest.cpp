// The collection view and its flow layout: where items stand, which get cells, and taps.
#include "ControlsTestSupport.h"
#include "ui/CollectionView.h"
#include "ui/Label.h"
#include "ui/TouchSimulation.h"

using namespace ui;

namespace {

// Serves as both the data source and the delegate. count is the item count for every section, and
// insets is returned for every section. The layout cases expect nullopt to leave the layout's own
// sectionInset in force. made counts only the labels built, so a cell that comes back from the
// reuse queue with its label already in place leaves made unchanged. selected records taps in
// order.
struct Items : CollectionViewDataSource, CollectionViewDelegate, ScopedDelegate {
    int count = 0;
    std::optional<EdgeInsets> insets;
    int made = 0;
    std::vector<IndexPath> selected;
    int numberOfItems(CollectionView&, int) override { return count; }
    // A fresh cell has no subviews, so a label is added and counted. A reused cell keeps its
    // label, and only the text is rewritten. Setting the text on every call is what makes a reused
    // cell show its new row.
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, IndexPath at) override {
        auto cell = view.dequeueReusableCell("item");
        auto label = std::dynamic_pointer_cast<Label>(
            cell->contentView()->subviews().empty() ? nullptr : cell->contentView()->subviews()[0]);
        if (!label) {
            ++made;
            label = std::make_shared<Label>(Rect{0, 0, 40, 20});
            cell->contentView()->addSubview(label);
        }
        label->setText("item " + std::to_string(at.row));
        return cell;
    }
    std::optional<EdgeInsets> insetForSection(CollectionView&, int) override { return insets; }
    void didSelectItem(CollectionView&, IndexPath at) override { selected.push_back(at); }
};

}  // namespace

class CollectionViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        root = makeRoot();
    }
    void TearDown() override {
        // grid keeps a raw pointer to items, and items is destroyed before grid because members go
        // in reverse order. Clearing both pointers here keeps grid from pointing at a destroyed
        // object.
        if (grid) {
            grid->setDataSource(nullptr);
            grid->setDelegate(nullptr);
        }
        ControlsTest::TearDown();
    }
    // The count and the cell maker are in place before the data source is attached. layoutIfNeeded
    // then places the items and asks for the cells in sight.
    void make(Rect frame, CollectionViewFlowLayout layout, int count) {
        items.count = count;
        grid = add<CollectionView>(root, frame);
        grid->setLayout(layout);
        grid->registerCell("item", [] { return std::make_shared<CollectionViewCell>(); });
        grid->setDataSource(&items);
        grid->setDelegate(&items);
        root->layoutIfNeeded();
    }
    ViewPtr root;
    std::shared_ptr<CollectionView> grid;
    Items items;
};

TEST_F(CollectionViewTest, TheFlowLayoutSharesTheRoomOfALineBetweenItsItems) {
    struct Case {
        std::string name;
        double width;
        CollectionViewFlowLayout layout;
        std::optional<EdgeInsets> sectionInsets;
        int count;
        std::vector<Rect> expected;
        double contentHeight;
    };
    // Traced, case 1: 320 less insets of 5 and 5 leaves 310. Two items of 145 take 290, and the 20
    // left goes between them, so x is 5 and 5+145+20=170. Case 2: three items of 100 take 300, and
    // the spare 20 splits into gaps of 10, giving x 0, 110 and 220; the fourth item wraps to y
    // 50+4=54. Case 3: a second 200 never fits, so each item is centred at (320-200)/2=60. Case 4:
    // no rows, so the height is only 5+5.
    const std::vector<Case> cases = {
        {"two thumbnails a row with insets of 5",
         320,
         {.itemSize = {145, 105}, .minimumLineSpacing = 10},
         EdgeInsets{5, 5, 5, 5},
         3,
         {{5, 5, 145, 105}, {170, 5, 145, 105}, {5, 120, 145, 105}},
         5 + 105 + 10 + 105 + 5},
        {"three a row, the room shared out",
         320,
         {.itemSize = {100, 50}, .minimumLineSpacing = 4, .minimumInteritemSpacing = 0},
         std::nullopt,
         4,
         {{0, 0, 100, 50}, {110, 0, 100, 50}, {220, 0, 100, 50}, {0, 54, 100, 50}},
         104},
        {"one a row is centred",
         320,
         {.itemSize = {200, 40}, .minimumLineSpacing = 0, .minimumInteritemSpacing = 10},
         std::nullopt,
         2,
         {{60, 0, 200, 40}, {60, 40, 200, 40}},
         80},
        {"no items: the insets alone",
         320,
         {.itemSize = {100, 50}, .sectionInset = {5, 5, 5, 5}},
         std::nullopt,
         0,
         {},
         10},
    };
    for (const auto& c : cases) {
        items.insets = c.sectionInsets;
        // Each case builds a new grid on the same root. The previous grid is taken off the root at
        // the end of the loop.
        make({0, 0, c.width, 400}, c.layout, c.count);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(grid->frameForItem({0, static_cast<int>(i)}), c.expected[i])
                << c.name << ", item " << i;
        }
        EXPECT_EQ(grid->contentSize().height, c.contentHeight) << c.name;
        grid->removeFromSuperview();
    }
}

TEST_F(CollectionViewTest, OnlyItemsInSightGetCellsAndScrolledOutCellsAreReused) {
    // Ten thumbnails on a grid 455 high: four rows in sight.
    items.insets = EdgeInsets{5, 5, 5, 5};
    // Rows start at y 5+115k and are 105 high, so rows 0 to 3 end by 455 and row 4 starts at 465.
    // That puts eight items in sight. The content height is 5+5*105+4*10+5=575, so the furthest
    // offset is 575-455=120.
    make({0, 0, 320, 455}, {.itemSize = {145, 105}, .minimumLineSpacing = 10}, 10);
    EXPECT_EQ(grid->indexPathsForVisibleItems().size(), 8u);
    EXPECT_EQ(items.made, 8);
    // At offset 120, row 0 (ending at 110) is out of sight and rows 1 to 4 are in. layoutIfNeeded
    // is what makes the grid recompute its cells.
    grid->setContentOffset({0, grid->maximumContentOffset().y});
    root->layoutIfNeeded();
    // Rows 2 to 5 in sight now: the first row's cells went to the queue and came back.
    EXPECT_EQ(grid->indexPathsForVisibleItems().size(), 8u);
    EXPECT_FALSE(grid->cellForItem({0, 0}));
    EXPECT_EQ(items.made, 8) << "the two new cells came from the queue";
    auto last = grid->cellForItem({0, 9});
    ASSERT_TRUE(last);
    // The reused cell must show "item 9", not the text it had for row 0.
    EXPECT_EQ(std::static_pointer_cast<Label>(last->contentView()->subviews()[0])->text(),
              "item 9");
}

TEST_F(CollectionViewTest, ATapSelectsTheItemUnderTheFingerAndADragDoesNot) {
    // With three items a row, as in the cases above, row 1 spans y 110 to 210 and the middle
    // column spans x 110 to 210. So the tap at (160,160) lands on item 4.
    make({0, 0, 320, 300}, {.itemSize = {100, 100}, .minimumLineSpacing = 10}, 12);
    tap(root, {160, 160});
    loop().settle();
    EXPECT_EQ(items.selected, std::vector<IndexPath>{(IndexPath{0, 4})});
    EXPECT_TRUE(grid->cellForItem({0, 4})->isSelected());
    // Four rows make 430 of content in a grid 300 high, so this upward drag can scroll. It must
    // not add a selection.
    drag(root, {50, 250}, {50, 100});
    loop().settle();
    EXPECT_EQ(items.selected.size(), 1u);
    EXPECT_GT(grid->contentOffset().y, 0);
}
