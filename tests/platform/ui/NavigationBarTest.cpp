/*
 * Checks the bar that a NavigationController shows over its stack of screens. The bar shows the
 * top screen's title and a back button named after the screen below, after that screen's back
 * item, or with a language-dependent "Back". It also covers left and right items tapped through
 * the window, the bar's appearance and the application-wide defaults, and that items of a popped
 * screen stop reaching the bar. Each test starts from a root titled 主页, wrapped in a stack and
 * shown in a window.
 */
#include <gtest/gtest.h>

#include "ControllersTestSupport.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/SystemTexts.h"

using namespace ui;

class NavigationBarTest : public ControllersTest {
protected:
    void SetUp() override {
        ControllersTest::SetUp();
        root->setTitle("主页");
        nav = NavigationController::make(root);
        window = show(nav);
    }
    // Taps the centre of a view through the window.
    void tapView(const std::shared_ptr<View>& view) {
        // Converting to nullptr gives window coordinates, which window->tap expects.
        Rect r = view->convertRectToView(view->bounds(), nullptr);
        window->tap({r.midX(), r.midY()});
    }
    std::shared_ptr<ViewController> root = std::make_shared<ViewController>();
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
};

TEST_F(NavigationBarTest, ShowsTheTopTitleAndABackButtonNamedAfterTheScreenBelow) {
    NavigationBar& bar = nav->navigationBar();
    EXPECT_EQ(bar.title(), "主页");
    EXPECT_FALSE(bar.showsBackButton()) << "the root has nowhere to go back to";

    auto next = std::make_shared<ViewController>();
    next->setTitle("登录");
    nav->pushViewController(next, false);
    EXPECT_EQ(bar.title(), "登录");
    ASSERT_TRUE(bar.showsBackButton());
    EXPECT_EQ(bar.backButtonTitle(), "主页");
    EXPECT_EQ(bar.backButton()->currentTitle(), "主页");
    EXPECT_EQ(bar.backButton()->name(), NavigationBar::kBackButtonName);
}

TEST_F(NavigationBarTest, BackItemOfTheScreenBelowNamesTheBackButton) {
    // A back item given by the screen below takes precedence over that screen's title, even when
    // the item's title is empty.
    root->navigationItem().setBackBarButtonItem(BarButtonItem::make({.title = ""}));
    nav->pushViewController(std::make_shared<ViewController>(), false);
    EXPECT_TRUE(nav->navigationBar().showsBackButton());
    EXPECT_EQ(nav->navigationBar().backButtonTitle(), "") << "an arrow without text";
}

TEST_F(NavigationBarTest, WithoutATitleBelowTheBackButtonSaysBackInTheAppsLanguage) {
    root->setTitle("");
    nav->pushViewController(std::make_shared<ViewController>(), false);
    // No preferred language has been set yet in this test, and the button says "Back".
    EXPECT_EQ(nav->navigationBar().backButtonTitle(), "Back") << "before the app says";
    for (auto [code, expected] :
         {std::pair{"zh", "返回"}, {"zh-Hans", "返回"}, {"en", "Back"}, {"fr", "Back"}}) {
        SystemTexts::setPreferredLanguage(code);
        // Popping and pushing again makes the bar build a new back button under the language just
        // set. The cases show "fr" getting "Back".
        nav->popViewController(false);
        nav->pushViewController(std::make_shared<ViewController>(), false);
        EXPECT_EQ(nav->navigationBar().backButton()->currentTitle(), expected) << code;
    }
    // The preferred language is set through a static call, so it is set back here for the tests
    // that follow.
    SystemTexts::setPreferredLanguage("en");
}

TEST_F(NavigationBarTest, TheBackButtonPopsWithAnimation) {
    auto next = std::make_shared<ViewController>();
    nav->pushViewController(next, false);
    tapView(nav->navigationBar().backButton());
    // The stack changes at once, while the slide back is still running.
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_TRUE(nav->isTransitioning());
    loop().settle();
    // After the slide the root is on top, and it has no back button.
    EXPECT_FALSE(nav->navigationBar().showsBackButton());
}

TEST_F(NavigationBarTest, LeftItemsOrHidesBackButtonReplaceTheBackButton) {
    auto next = std::make_shared<ViewController>();
    next->navigationItem().setHidesBackButton(true);
    nav->pushViewController(next, false);
    EXPECT_FALSE(nav->navigationBar().showsBackButton());
    // Changing the item of the screen already shown updates the bar without another push.
    next->navigationItem().setHidesBackButton(false);
    EXPECT_TRUE(nav->navigationBar().showsBackButton()) << "the bar follows its item";
    // A left item takes the back button's place even though hidesBackButton is false.
    next->navigationItem().setLeftBarButtonItem(BarButtonItem::make({.title = "关闭"}));
    EXPECT_FALSE(nav->navigationBar().showsBackButton());
    ASSERT_EQ(nav->navigationBar().shownLeftItems().size(), 1u);
}

TEST_F(NavigationBarTest, BarButtonsAreTappedThroughTheWindow) {
    int taps = 0;
    auto item = BarButtonItem::make({.title = "注册", .action = [&](BarButtonItem&) { ++taps; }});
    root->navigationItem().setRightBarButtonItem(item);
    auto& bar = nav->navigationBar();
    ASSERT_EQ(bar.shownRightItems().size(), 1u);
    // The button lies at the right edge of the bar, below the status bar.
    std::shared_ptr<View> button;
    // The button is picked out of the bar's subviews by its title.
    for (auto& sub : bar.subviews()) {
        if (auto b = std::dynamic_pointer_cast<Button>(sub); b && b->currentTitle() == "注册")
            button = b;
    }
    ASSERT_TRUE(button);
    EXPECT_GE(button->frame().y(), NavigationBar::kStatusBarHeight);
    // 320 is the screen's width, so the button ends a margin short of the bar's right edge.
    EXPECT_NEAR(button->frame().maxX(), 320 - NavigationBar::kMargin, 0.01);
    tapView(button);
    EXPECT_EQ(taps, 1);

    item->setEnabled(false);
    // perform on a disabled item does not run its action.
    item->perform();
    EXPECT_EQ(taps, 1) << "a disabled item does nothing";
    item->setEnabled(true);
    // A hidden item drops out of shownRightItems.
    item->setHidden(true);
    EXPECT_TRUE(bar.shownRightItems().empty());
}

TEST_F(NavigationBarTest, TitleFollowsTheItemAndTheAppearance) {
    NavigationBarAppearance look;
    look.barTintColor = Color::rgb(236, 105, 65);
    look.titleTextAttributes.color = Color::white();
    nav->navigationBar().setAppearance(look);
    root->setTitle("Quorin");
    EXPECT_EQ(nav->navigationBar().title(), "Quorin");
    EXPECT_EQ(nav->navigationBar().backgroundColor(), Color::rgb(236, 105, 65));
    auto title = nav->navigationBar().findByName(NavigationBar::kTitleName);
    ASSERT_TRUE(title);
    EXPECT_EQ(std::static_pointer_cast<Label>(title)->textColor(), Color::white());
    // 160 is half of the 320 pt bar.
    EXPECT_NEAR(title->frame().midX(), 160, 0.01) << "centred on the bar";
}

TEST_F(NavigationBarTest, NewStacksTakeTheApplicationWideLook) {
    // defaults() gives a shared, writable set of values. A copy is kept so the shared look can be
    // restored for other tests.
    auto saved = NavigationBarAppearance::defaults();
    NavigationBarAppearance::defaults().tintColor = Color::white();
    auto other = NavigationController::make(std::make_shared<ViewController>());
    EXPECT_EQ(other->navigationBar().appearance().tintColor, Color::white());
    NavigationBarAppearance::defaults() = saved;
}

TEST_F(NavigationBarTest, ItemsOfAScreenThatIsGoneDoNotReachTheBar) {
    auto next = std::make_shared<ViewController>();
    nav->pushViewController(next, false);
    auto item = BarButtonItem::make({.title = "x"});
    next->navigationItem().setRightBarButtonItem(item);
    nav->popViewController(false);
    // Drops the test's last reference to the popped screen before its item is changed.
    next.reset();
    item->setTitle("y");  // must not touch the bar any more
    EXPECT_TRUE(nav->navigationBar().shownRightItems().empty());
}
