/*
 * Drives a MembersList of eight swipe-menu rows with simulated touches and checks where each row's
 * card (cellView) comes to rest, which delegate calls the list records and what the table does
 * with each touch. A leftward drag slides the card over a strip of menu buttons behind it; with
 * two 80 pt buttons the open card rests at x −160. How far the finger moved decides whether the
 * card snaps open, snaps closed, springs back or stays where it was let go. Other tests cover the
 * cover view that takes the first touch outside an open row, button taps, the third-button delete,
 * cell reuse, the close completion and script commands.
 */
#include "ScreenFixture.h"
#include "SwipeMenuTestSupport.h"
#include "core/util/QNColor.h"
#include "driver/ScriptParser.h"
#include "driver/ScriptRunner.h"
#include "ui/TouchSimulation.h"

using ui::Point;

// The list lies below the 64 pt of bars; row r spans y 64 + 110 r to 64 + 110 (r + 1).
class SwipeMenuTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        list = std::make_shared<MembersList>();
        list->members = MembersList::someMembers(8);
        push(list);
    }

    // The cast is to TableMenuCell; a row scrolled out of view gives a null cell.
    std::shared_ptr<TableMenuCell> row(int index) {
        return std::dynamic_pointer_cast<TableMenuCell>(
            list->tableView()->cellForRowAtIndexPath({0, index}));
    }
    // The card's x is 0 when the row is closed and −80 per button when it is open.
    double contentX(int index) { return row(index)->cellView()->frame().x(); }
    // Row 3's middle, for example, is at y 64 + 330 + 55 = 449.
    static double middleY(int index) { return 64 + 110 * index + 55; }

    // A finger drag along row `index` from x `fromX` by `dx`, resting before it lifts; then the
    // clock runs until every slide has ended.
    void dragRow(int index, double fromX, double dx) {
        window->layoutIfNeeded();  // as the window does before it hands on a touch
        // Ten moves over 0.3 s give the row a moving drag rather than a single jump.
        ui::TouchSimulation::drag(window, {fromX, middleY(index)}, {fromX + dx, middleY(index)},
                                  {.steps = 10, .duration = 0.3});
        settle();
    }
    void open(int index) {
        // A 100 pt pull is well past the opening distance, so for two buttons the card rests at
        // −160.
        dragRow(index, 300, -100);
        ASSERT_EQ(contentX(index), -160);
        // The recorded calls are cleared so later checks see only what follows the opening.
        list->calls.clear();
    }

    std::shared_ptr<MembersList> list;
};

TEST_F(SwipeMenuTest, ARowShowsTheMemberAndHidesTwoButtonsBehindItsCard) {
    auto cell = row(0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLable->text(), "会员1");
    EXPECT_EQ(cell->telePhoneLable->text(), "13800000000");
    EXPECT_EQ(cell->emailLable->text(), "m1@example.com");
    EXPECT_EQ(cell->menuCount(), 2);
    // The strip of two 80 pt buttons sits right-aligned in the 320 pt row, inset 5 pt at the top
    // and bottom of the 110 pt row.
    EXPECT_EQ(cell->menuView()->frame(), ui::Rect(160, 5, 160, 100));
    EXPECT_TRUE(cell->menuView()->isHidden());
    ASSERT_EQ(cell->menuButtons().size(), 2u);
    EXPECT_EQ(cell->menuButtons()[0]->frame(), ui::Rect(0, 0, 80, 100));
    EXPECT_EQ(cell->menuButtons()[1]->frame(), ui::Rect(80, 0, 80, 100));
    EXPECT_EQ(cell->menuButtons()[1]->currentTitle(), "删除");
    // A button's tag is its index in the menu, which is what the list later gets as the chosen
    // index.
    EXPECT_EQ(cell->menuButtons()[1]->tag(), 1);
    EXPECT_EQ(cell->cellView()->frame(), ui::Rect(0, 0, 320, 110));

    // A record with a value missing, null or of another kind shows what it has.
    cell->setDataWithDictionary({{"member_name", nullptr}, {"phone", 13900000000LL}});
    EXPECT_EQ(cell->nameLable->text(), "");
    EXPECT_EQ(cell->telePhoneLable->text(), "13900000000");
    EXPECT_EQ(cell->emailLable->text(), "");
}

TEST_F(SwipeMenuTest, WhereARowComesToRestDependsOnHowFarItWasDragged) {
    struct Case {
        const char* what;
        bool startOpen;
        double fromX, dx;
        double restX;
        std::string calls;  // what the release ends with ("" nothing), however often
    };
    // From closed, a 15 pt pull springs back and a 25 pt pull opens; from open, a 15 pt push
    // springs back and a 25 pt push closes. Pulling an open row further, or pushing a closed row
    // right, leaves the card where the finger lifted unless the drag reaches the end of the slide.
    const Case cases[] = {
        {"a short pull springs back closed", false, 300, -15, 0, "didHide"},
        {"a longer pull opens", false, 300, -25, -160, "didShow"},
        {"a pull to the end of the slide snaps open", false, 300, -250, -160, "didShow"},
        {"a short push on an open row springs back open", true, 100, 15, -160, "didShow"},
        {"a longer push closes", true, 100, 25, 0, "didHide"},
        {"a pull on an open row stays where it was let go", true, 200, -10, -170, ""},
        {"a push on a closed row stays where it was let go", false, 100, 30, 30, ""},
        {"a push on to the end of the slide snaps closed", false, 100, 60, 0, "didHide"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list->members = MembersList::someMembers(8);
        list->tableView()->reloadData();
        // Telling the list that a null cell hid clears any open-row state left by the previous
        // case; it records "didHide none", which the clear below removes.
        list->tableMenuDidHideInCell(nullptr);
        settle();
        if (c.startOpen) open(1);
        ASSERT_EQ(contentX(1), c.startOpen ? -160 : 0);
        list->calls.clear();

        dragRow(1, c.fromX, c.dx);
        EXPECT_EQ(contentX(1), c.restX);
        if (c.calls.empty()) {
            EXPECT_TRUE(list->calls.empty());
        } else {
            EXPECT_FALSE(list->calls.empty());
            // The list may be told more than once during one drag, so each recorded call must
            // equal the expected one.
            for (const auto& call : list->calls) EXPECT_EQ(call, c.calls);
        }
        // The menu counts as hidden exactly when the card rests at 0, so a card pushed to 30
        // leaves it showing.
        EXPECT_EQ(row(1)->menuViewHidden(), c.restX == 0);
        // A card that rests away from 0 and 0 but not below it, as at 30, makes no claim about the
        // open row.
        if (c.restX < 0) {
            EXPECT_EQ(list->editingCellNum(), 1);
        } else if (c.restX == 0) {
            EXPECT_EQ(list->editingCellNum(), -1);
        }
        // Wherever it rests, no other row moved and the list did not scroll.
        EXPECT_EQ(contentX(0), 0);
        EXPECT_EQ(list->tableView()->contentOffset(), (Point{0, 0}));

        // Put the row back for the next case.
        if (contentX(1) != 0) row(1)->setMenuHidden(true, true);
        settle();
    }
}

TEST_F(SwipeMenuTest, OpeningARowTellsTheListWhileTheFingerMovesAndAtTheEnd) {
    dragRow(2, 300, -100);
    // A whole opening drag records just one didShow.
    EXPECT_EQ(list->calls, std::vector<std::string>{"didShow"});
    EXPECT_TRUE(list->isEditing());
    EXPECT_EQ(list->editingCellNum(), 2);
    EXPECT_EQ(list->activeCell(), row(2));
    EXPECT_FALSE(row(2)->menuView()->isHidden());
    // The overlay is the cover that catches the next touch outside the open row.
    EXPECT_TRUE(list->overLayView());
}

TEST_F(SwipeMenuTest, AMostlyUpAndDownDragScrollsTheListAndOpensNoRow) {
    window->layoutIfNeeded();
    // A 20 pt sideways and 150 pt upward drag is mostly vertical, so the table scrolls by 150 and
    // no card moves.
    ui::TouchSimulation::drag(window, {300, 400}, {280, 250}, {.steps = 10, .duration = 0.3});
    settle();
    EXPECT_EQ(list->tableView()->contentOffset(), (Point{0, 150}));
    EXPECT_TRUE(list->calls.empty());
    EXPECT_FALSE(list->isEditing());
    for (const auto& cell : list->tableView()->visibleCells()) {
        EXPECT_EQ(std::static_pointer_cast<TableMenuCell>(cell)->cellView()->frame().x(), 0);
    }
}

TEST_F(SwipeMenuTest, TheFirstTouchOutsideTheOpenRowOnlyClosesIt) {
    open(0);
    // The tap at y 449 lands on row 3, outside open row 0, and the overlay takes it.
    window->tap({160, middleY(3)});
    settle();
    EXPECT_TRUE(list->selected.empty());  // the touch went no further than the cover
    EXPECT_EQ(contentX(0), 0);
    EXPECT_EQ(list->calls, std::vector<std::string>{"didHide"});
    EXPECT_FALSE(list->isEditing());
    EXPECT_EQ(list->editingCellNum(), -1);
    EXPECT_FALSE(list->activeCell());
    EXPECT_FALSE(list->overLayView());

    // With the menu closed the next touch reaches the list.
    window->tap({160, middleY(3)});
    settle();
    EXPECT_EQ(list->selected, std::vector<int>{3});

    // A drag outside the open row closes it and does not scroll the list.
    open(1);
    window->layoutIfNeeded();
    ui::TouchSimulation::drag(window, {300, 450}, {300, 250}, {.steps = 10, .duration = 0.3});
    settle();
    EXPECT_EQ(list->tableView()->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(contentX(1), 0);
}

TEST_F(SwipeMenuTest, ATapOnTheOpenRowsCardClosesItWithoutSelectingIt) {
    open(1);
    // The card of open row 1 spans x −160 to 160, so x 60 hits the card and not a button.
    window->tap({60, middleY(1)});
    settle();
    EXPECT_EQ(contentX(1), 0);
    EXPECT_TRUE(list->selected.empty());
    EXPECT_FALSE(row(1)->isSelected());
    EXPECT_FALSE(list->isEditing());
}

TEST_F(SwipeMenuTest, TheMenuButtonsOfTheOpenRowAnswerAndTheRowStaysOpen) {
    open(2);
    // Row 2's buttons lie at x 160-240 and 240-320 once it is open.
    window->tap({280, middleY(2)});
    settle();
    EXPECT_EQ(list->chosen, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_EQ(contentX(2), -160);
    EXPECT_TRUE(list->isEditing());
    EXPECT_TRUE(list->selected.empty());
}

TEST_F(SwipeMenuTest, ThreeButtonsTakeTheLastColourForTheThirdAndTheThirdDeletes) {
    list->menu = {"设为管理员", "取消管理员", "删除"};
    list->tableView()->reloadData();
    settle();
    auto cell = row(0);
    ASSERT_EQ(cell->menuButtons().size(), 3u);
    // Three 80 pt buttons make a 240 pt strip starting at x 80.
    EXPECT_EQ(cell->menuView()->frame(), ui::Rect(80, 5, 240, 100));
    EXPECT_EQ(cell->menuButtons()[0]->backgroundColor(), QNColor::deepOrangeColor());
    EXPECT_EQ(cell->menuButtons()[1]->backgroundColor(), ui::Color::rgb(255, 0, 0));
    EXPECT_EQ(cell->menuButtons()[2]->backgroundColor(), ui::Color::rgb(255, 0, 0));
    // Only a negative index gets the first colour; any index from 1 up, even past the last button,
    // gets red.
    for (int index : {3, 7, -1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(TableMenuCell::menuButtonColor(index),
                  index < 0 ? QNColor::deepOrangeColor() : ui::Color::rgb(255, 0, 0));
    }

    dragRow(0, 300, -100);
    // The card opens by the full 240 pt strip.
    EXPECT_EQ(contentX(0), -240);
    list->calls.clear();
    window->tap({280, middleY(0)});  // the third button, tag 2
    settle();
    EXPECT_EQ(list->calls, std::vector<std::string>{"delete"});
    EXPECT_EQ(list->chosen, (std::vector<std::pair<int, int>>{{0, 2}}));
    // Deleting closes the menu and ends editing, unlike the second-button tap in the earlier test.
    EXPECT_TRUE(cell->menuViewHidden());
    EXPECT_FALSE(list->isEditing());
}

TEST_F(SwipeMenuTest, AReusedRowKeepsOnlyItsOwnMenu) {
    list->menu = {"删除"};
    list->tableView()->reloadData();
    settle();
    for (const auto& shown : list->tableView()->visibleCells()) {
        auto cell = std::static_pointer_cast<TableMenuCell>(shown);
        size_t strips = 0;
        for (const auto& sub : cell->contentView()->subviews()) {
            // A menu strip is counted as any subview of the content view that has children and is
            // not the card.
            if (!sub->subviews().empty() && sub != cell->cellView()) ++strips;
        }
        // After the reload with one title, each reused cell holds exactly one strip, so
        // configuring a cell again must drop the strip from its last menu.
        EXPECT_EQ(strips, 1u);
        // One 80 pt button leaves the strip at x 240.
        EXPECT_EQ(cell->menuView()->frame(), ui::Rect(240, 5, 80, 100));
    }
}

TEST_F(SwipeMenuTest, ClosingAClosedRowDoesNothingAndCallsNoCompletion) {
    bool called = false;
    // Closing a row that is already closed must neither call the completion nor tell the list.
    row(0)->setMenuHidden(true, true, [&called] { called = true; });
    settle();
    EXPECT_FALSE(called);
    EXPECT_TRUE(list->calls.empty());

    open(0);
    row(0)->setMenuHidden(true, false, [&called] { called = true; });
    EXPECT_EQ(contentX(0), 0);  // the model moves at once, the slide takes 0.2 s
    EXPECT_FALSE(called);
    // The completion and didHide come only when the 0.2 s slide ends.
    loop().advance(0.2);
    EXPECT_TRUE(called);
    EXPECT_EQ(list->calls, std::vector<std::string>{"didHide"});
}

TEST_F(SwipeMenuTest, AfterAMenuActionTheNextTouchOnARowForgetsTheOpenRow) {
    open(0);
    // This sets the flag the list holds after a menu action.
    list->isTouch = true;
    // The open row's own card: no longer treated as the open row, so the tap selects it.
    window->tap({60, middleY(0)});
    settle();
    EXPECT_FALSE(list->isTouch);
    // The list is told with a null cell, so the open row is dropped without being named.
    EXPECT_EQ(list->calls.front(), "didHide none");
    EXPECT_FALSE(list->isEditing());
}

TEST_F(SwipeMenuTest, ScriptsDragARowOpenReadItsButtonsAndPressOne) {
    std::ostringstream out;
    driver::ScriptRunner runner(*driver, {.out = &out});
    // swipe-row finds the row showing the given text and drags it open, and "right" drags it
    // closed; screen prints the visible rows.
    auto script = driver::ScriptParser::parse(
        "swipe-row \"会员2\"\n"
        "screen\n"
        "tap \"删除\"\n"
        "swipe-row \"会员2\" right\n");
    ASSERT_TRUE(script.ok());
    auto failure = runner.run(script.value());
    EXPECT_FALSE(failure) << failure->message() << "\n" << failure->screen;
    // The printed open row lists its name, its button titles, then phone and email.
    EXPECT_NE(out.str().find("[row] 会员2 | 设为管理员 | 删除 | 13800000001 | m2@example.com\n"),
              std::string::npos)
        << out.str();
    // Tapping the second button of row 1 gives the list row 1, index 1.
    EXPECT_EQ(list->chosen, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(contentX(1), 0);

    // A closed row does not read its hidden buttons.
    EXPECT_NE(driver->screenAsText().find("[row] 会员2 | 13800000001 | m2@example.com\n"),
              std::string::npos)
        << driver->screenAsText();
    // A name shown on no row makes the run fail, and the reason lists the visible rows.
    auto missing = runner.run(driver::ScriptParser::parse("swipe-row \"无人\"").value());
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->reason.find("no visible row shows \"无人\" (the rows shown: \"会员1 |"),
              std::string::npos)
        << missing->reason;
}
