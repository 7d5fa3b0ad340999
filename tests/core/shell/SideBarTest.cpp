/*
 * Exercises the side-bar shell's menu: its geometry, the 0.2 s slide in and out with the flag set
 * only at the end, and the tap and swipe recognisers. The recognisers are added when a slide-in
 * starts and removed when a slide-out starts. Choosing a row closes the menu and fades the chosen
 * stack in over half a second, while the shell refuses touches. Time moves only through the
 * fixture's loop. Presentation values are read at loop().now(), while frame() already holds the
 * end point of any running slide.
 */
#include <algorithm>

#include "ShellFixture.h"
#include "foundation/Log.h"
#include "ui/TouchSimulation.h"

class SideBarTest : public ShellFixture {
protected:
    // True only when the recogniser is attached exactly once; a duplicate added by a restarted
    // slide makes the count 2 and fails.
    static bool has(const ui::View& view, const std::shared_ptr<ui::GestureRecognizer>& r) {
        const auto& list = view.gestureRecognizers();
        return std::count(list.begin(), list.end(), r) == 1;
    }
    // Model x: already the end point of a slide that is still running.
    double panelX() const { return shell->sideBarView->frame().x(); }
    // Presentation x: where the running slide shows the panel at the loop's current time.
    double panelXShownNow() const {
        return shell->sideBarView->presentationFrame(loop().now()).x();
    }
};

TEST_F(SideBarTest, MenuGeometryAndTheParkedPanel) {
    launch();
    auto& table = *shell->sideBarTableView;
    EXPECT_EQ(table.rowHeight(), 74);
    EXPECT_EQ(table.separatorStyle(), ui::TableViewSeparatorStyle::None);
    EXPECT_FALSE(table.bounces());
    // 504 tall, which is the 568-point screen less the 64 points the container sits below the top.
    EXPECT_EQ(table.frame(), ui::Rect(0, 0, 240, 568 - 64));

    auto container = table.superview();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->frame(), ui::Rect(0, 64, 240, 568 - 64));
    EXPECT_FALSE(container->clipsToBounds());
    EXPECT_EQ(container->shadow().color, ui::Color::black());
    EXPECT_EQ(container->shadow().offset, (ui::Size{0.5, 0.5}));
    EXPECT_EQ(container->shadow().opacity, 0.5);

    // The panel, parked one screen to the left: the clear background behind the container.
    EXPECT_EQ(shell->sideBarView->frame(), ui::Rect(-320, 0, 320, 568));
    EXPECT_EQ(container->superview(), shell->sideBarView);
    // Exactly two subviews with the clear background first, so it lies behind the container and
    // only the area beyond the 240-point menu is left for it.
    ASSERT_EQ(shell->sideBarView->subviews().size(), 2u);
    EXPECT_EQ(shell->sideBarView->subviews()[0], shell->sideBarBgView);
    EXPECT_EQ(shell->sideBarBgView->frame(), ui::Rect(0, 0, 320, 568));
    EXPECT_TRUE(shell->sideBarBgView->backgroundColor().isClear());
    // In front of the content.
    EXPECT_EQ(shell->view()->subviews().back(), shell->sideBarView);
}

TEST_F(SideBarTest, ShowingAndHidingSlideForAFifthOfASecondAndSetTheFlagAtTheEnd) {
    launch();
    shell->toggleSideBar();
    // The slide starts one menu width further left than the panel stood.
    EXPECT_EQ(panelXShownNow(), -320 - 240);
    // The model frame already holds the end point 0, while the presentation above still shows
    // -560.
    EXPECT_EQ(panelX(), 0);
    EXPECT_FALSE(shell->sideBarView->isHidden());
    // The recognisers are there from the start of the slide.
    EXPECT_TRUE(has(*shell->sideBarBgView, shell->tapRecognizer()));
    EXPECT_TRUE(has(*shell->view(), shell->swipeRecognizer()));
    // At 0.19 s, one hundredth short of the slide, the flag is still false; it turns true only
    // when the slide completes.
    loop().advance(0.19);
    EXPECT_FALSE(shell->isShowingSideBar());
    loop().advance(0.01);
    EXPECT_TRUE(shell->isShowingSideBar());

    shell->toggleSideBar();
    // The slide-out ends at -240, one menu width left of the screen edge, not back at the parked
    // -320.
    EXPECT_EQ(panelX(), -240);
    // Both recognisers leave at once, not at the end of the slide.
    EXPECT_FALSE(has(*shell->sideBarBgView, shell->tapRecognizer()));
    EXPECT_FALSE(has(*shell->view(), shell->swipeRecognizer()));
    loop().advance(0.19);
    EXPECT_TRUE(shell->isShowingSideBar());
    EXPECT_FALSE(shell->sideBarView->isHidden());
    loop().advance(0.01);
    EXPECT_FALSE(shell->isShowingSideBar());
    // The panel is hidden only once the slide-out has finished.
    EXPECT_TRUE(shell->sideBarView->isHidden());

    // The next slide-in starts one menu width left of where the slide-out ended.
    shell->toggleSideBar();
    // Worked: the slide-out ended at -240, so the next slide-in starts at -240 - 240 = -480.
    EXPECT_EQ(panelXShownNow(), -480);
}

TEST_F(SideBarTest, AToggleDuringTheSlideInStartsItAgain) {
    launch();
    shell->toggleSideBar();
    // Halfway through the 0.2 s slide-in, so the flag is still false.
    loop().advance(0.1);
    ASSERT_FALSE(shell->isShowingSideBar());
    shell->toggleSideBar();
    // Still sliding in: from one menu width left of where the panel stands (its end point).
    EXPECT_EQ(panelXShownNow(), -240);
    EXPECT_EQ(panelX(), 0);
    EXPECT_FALSE(shell->sideBarView->isHidden());
    // Added once however often the slide starts.
    EXPECT_TRUE(has(*shell->sideBarBgView, shell->tapRecognizer()));
    EXPECT_TRUE(has(*shell->view(), shell->swipeRecognizer()));
    // A full 0.2 s after the second toggle, the restarted slide finishes and the panel rests at 0.
    loop().advance(0.2);
    EXPECT_TRUE(shell->isShowingSideBar());
    EXPECT_EQ(panelXShownNow(), 0);
}

TEST_F(SideBarTest, ALeftSwipeClosesTheMenuAndTakesBothRecognisersAway) {
    launch();
    openMenu();
    auto log = foundation::Log::capture();
    // A drag 150 points to the left, starting at x = 300 beyond the menu, counts as the closing
    // swipe; its handler writes the captured log line.
    ui::drag(delegate->window(), {300, 300}, {150, 310});
    loop().advance(SideBarViewController::kSlideDuration);
    EXPECT_TRUE(log.contains("onViewTap !!"));
    EXPECT_FALSE(shell->isShowingSideBar());
    EXPECT_TRUE(shell->sideBarView->isHidden());
    // Both lists are empty, not merely missing these two recognisers, so nothing else stays
    // attached.
    EXPECT_TRUE(shell->sideBarBgView->gestureRecognizers().empty());
    EXPECT_TRUE(shell->view()->gestureRecognizers().empty());

    // A swipe on the content now does nothing to the menu; showing it again brings both back.
    ui::drag(delegate->window(), {300, 300}, {150, 310});
    settle();
    EXPECT_FALSE(shell->isShowingSideBar());
    openMenu();
    EXPECT_TRUE(has(*shell->sideBarBgView, shell->tapRecognizer()));
    EXPECT_TRUE(has(*shell->view(), shell->swipeRecognizer()));
}

TEST_F(SideBarTest, ATapBesideTheMenuClosesIt) {
    launch();
    openMenu();
    // x = 300 lies past the 240-point menu, so the tap lands on the clear background behind it.
    delegate->window()->tap({300, 300});
    loop().advance(SideBarViewController::kSlideDuration);
    EXPECT_FALSE(shell->isShowingSideBar());
    // Closing by a tap keeps the stack that was shown.
    EXPECT_EQ(shell->contentViewController(), stack(0));
}

TEST_F(SideBarTest, ARowSwitchesStacksAfterHalfASecondIgnoringTouchesMeanwhile) {
    launch();
    openMenu();
    auto log = foundation::Log::capture();
    // Row 2 of section 0 picks the third stack.
    ASSERT_TRUE(driver->selectRow("sideBarTableView", {0, 2}).ok());
    EXPECT_TRUE(log.contains("cell selected at 2"));
    // Touches are refused from the moment a row is picked until the switch completes.
    EXPECT_FALSE(shell->view()->isUserInteractionEnabled());
    EXPECT_EQ(shell->contentViewController(), stack(0));
    // The target stack is already a child of the shell, but not yet its content.
    EXPECT_EQ(stack(2)->parent(), shell);
    // The table's selection is cleared at once.
    EXPECT_FALSE(shell->sideBarTableView->indexPathForSelectedRow());

    // The menu is gone after its 0.2 s; the switch still runs, and no touch gets through.
    loop().advance(0.25);
    EXPECT_FALSE(shell->isShowingSideBar());
    // Halfway through, the new stack is half faded in over the old one.
    EXPECT_NEAR(stack(2)->view()->presentationAlpha(loop().now()), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(stack(0)->view()->presentationAlpha(loop().now()), 1);
    EXPECT_TRUE(stack(0)->view()->isDescendantOf(*shell->contentView));
    auto menuButton = driver->findText("btn_menu_icon");
    ASSERT_TRUE(menuButton.ok());
    auto refused = driver->tap(menuButton.value());
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.error().reason.find("does not take touches"), std::string::npos)
        << refused.error().reason;
    // A finger on the menu button anyway (a tap takes 0.05 s): the menu stays shut.
    ui::Rect button = menuButton.value()->convertRectToView(menuButton.value()->bounds(), nullptr);
    delegate->window()->tap({button.midX(), button.midY()});
    // The tap's own 0.05 s plus these 0.15 s bring the clock to 0.45 s, still inside the switch.
    loop().advance(0.15);
    EXPECT_FALSE(shell->isShowingSideBar());
    EXPECT_TRUE(shell->sideBarView->isHidden());
    EXPECT_EQ(shell->contentViewController(), stack(0));
    EXPECT_FALSE(shell->view()->isUserInteractionEnabled());

    // The last 0.05 s reaches 0.5 s. The swap completes, the old stack leaves the hierarchy and
    // disappears, and touches are taken again.
    loop().advance(0.05);
    EXPECT_EQ(shell->contentViewController(), stack(2));
    EXPECT_TRUE(shell->view()->isUserInteractionEnabled());
    EXPECT_TRUE(stack(2)->view()->isDescendantOf(*shell->contentView));
    EXPECT_EQ(stack(2)->view()->frame(), shell->contentView->bounds());
    EXPECT_FALSE(stack(0)->view()->superview());
    EXPECT_FALSE(stack(0)->parent());
    EXPECT_TRUE(stack(2)->isAppeared());
    EXPECT_FALSE(stack(0)->isAppeared());
    EXPECT_TRUE(driver->tapText("btn_menu_icon").ok());
}

TEST_F(SideBarTest, ChoosingTheShownRowOnlyClosesTheMenu) {
    launch();
    auto pushed = std::make_shared<ui::ViewController>();
    stack(0)->pushViewController(pushed, false);
    settle();
    openMenu();
    auto childrenBefore = shell->children();

    ASSERT_TRUE(driver->selectRow("sideBarTableView", {0, 0}).ok());
    // Picking the row already shown does not lock out touches.
    EXPECT_TRUE(shell->view()->isUserInteractionEnabled());
    loop().advance(SideBarViewController::kSwitchDuration);
    EXPECT_FALSE(shell->isShowingSideBar());
    EXPECT_EQ(shell->contentViewController(), stack(0));
    // No stack is added or removed, and the pushed screen stays on top.
    EXPECT_EQ(shell->children(), childrenBefore);
    EXPECT_EQ(stack(0)->topViewController(), pushed);
}

TEST_F(SideBarTest, StacksKeepTheirScreensWhileAnotherIsShown) {
    launch();
    auto pushed = std::make_shared<ui::ViewController>();
    stack(0)->pushViewController(pushed, false);
    settle();
    // Switches to row 3 and back to 0, so the pushed screen must survive a full round trip.
    for (int row : {3, 0}) {
        openMenu();
        ASSERT_TRUE(driver->selectRow("sideBarTableView", {0, row}).ok());
        loop().advance(SideBarViewController::kSwitchDuration);
        settle();
        EXPECT_EQ(shell->contentViewController(), stack(row));
    }
    EXPECT_EQ(stack(0)->viewControllers().size(), 2u);
    EXPECT_EQ(stack(0)->topViewController(), pushed);
    // It has appeared again now that its stack is shown.
    EXPECT_TRUE(pushed->isAppeared());
}

TEST_F(SideBarTest, TheLayoutButtonTogglesToo) {
    launch();
    auto log = foundation::Log::capture();
    // onClick toggles the menu like toggleSideBar and writes its own log line.
    shell->onClick();
    loop().advance(SideBarViewController::kSlideDuration);
    EXPECT_TRUE(log.contains("on click"));
    EXPECT_TRUE(shell->isShowingSideBar());
}

TEST_F(SideBarTest, AMenuWithoutStacksHasNoRowsAndShowsNothing) {
    // Built directly, without a launch, to check the empty and untitled cases.
    auto container = std::make_shared<SideBarViewController>();
    container->setViewControllers({});
    // Zero stacks give zero rows, no content and an empty content view.
    EXPECT_EQ(container->sideBarTableView->numberOfRows(0), 0);
    EXPECT_FALSE(container->contentViewController());
    EXPECT_TRUE(container->contentView->subviews().empty());
}

TEST_F(SideBarTest, ARowOfAStackWithoutTabItemShowsAnEmptyTitle) {
    auto container = std::make_shared<SideBarViewController>();
    auto plain = ui::NavigationController::make(std::make_shared<ui::ViewController>());
    container->setViewControllers({plain});
    // Layout makes the table build its cells, so the row can be read.
    container->sideBarTableView->layoutIfNeeded();
    auto cell = container->sideBarTableView->cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->textLabel()->text(), "");
    EXPECT_FALSE(cell->imageView()->image());
    // The only stack becomes the content at once.
    EXPECT_EQ(container->contentViewController(), plain);
}
