/*
 * Tests ProgressHUD over a controller's view or over a window, using a shown screen with a button
 * that counts taps. A blocking HUD fills the covered view's bounds and takes its touches. It also
 * removes keyboard focus from a field inside that view. A text toast does neither and sits in the
 * window's overlay layer. Hiding frees touches at once and detaches the HUD either immediately or
 * after kFadeDuration, and allFor lists the HUDs still showing per view, oldest first.
 */
#include <gtest/gtest.h>

#include "ControllersTestSupport.h"
#include "ui/Button.h"
#include "ui/FirstResponder.h"
#include "ui/ProgressHUD.h"
#include "ui/TextField.h"

using namespace ui;

class ProgressHUDTest : public ControllersTest {
protected:
    void SetUp() override {
        ControllersTest::SetUp();
        screen = std::make_shared<ViewController>();
        window = show(screen);
        button = std::make_shared<Button>(Rect(20, 20, 100, 40));
        button->addAction(ControlEvent::TouchUpInside, [this](Control&) { ++taps; });
        screen->view()->addSubview(button);
    }
    // (70, 40) is the centre of the button's frame at (20, 20, 100, 40).
    void tapButton() { window->tap({70, 40}); }

    std::shared_ptr<ViewController> screen;
    std::shared_ptr<Window> window;
    std::shared_ptr<Button> button;
    int taps = 0;
};

TEST_F(ProgressHUDTest, TakesTheViewsTouchesWhileShown) {
    auto hud = ProgressHUD::show(screen->view(), {.text = "加载中"});
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->frame(), screen->view()->bounds());
    tapButton();
    EXPECT_EQ(taps, 0);
    hud->hide(false);
    EXPECT_FALSE(hud->superview());
    tapButton();
    EXPECT_EQ(taps, 1);
}

TEST_F(ProgressHUDTest, TakesTheKeysOfTheFieldItCoversButAToastDoesNot) {
    auto field = std::make_shared<TextField>(Rect(20, 80, 200, 40));
    screen->view()->addSubview(field);
    auto elsewhere = std::make_shared<TextField>(Rect(0, 0, 100, 30));
    auto other = std::make_shared<ViewController>();
    other->view()->addSubview(elsewhere);

    ASSERT_TRUE(field->becomeFirstResponder());
    auto toast = ProgressHUD::showText(screen->view(), "已复制", 2.0);
    // A text-mode toast leaves keyboard focus where it was.
    EXPECT_TRUE(field->isFirstResponder()) << "a toast blocks nothing";
    auto hud = ProgressHUD::show(screen->view());
    EXPECT_FALSE(field->isFirstResponder());
    // The field lies inside the covered view, so a blocking HUD resigns it and leaves no first
    // responder at all.
    EXPECT_EQ(FirstResponder::current(), nullptr);
    hud->hide(false);

    // A field outside the covered view keeps the keyboard.
    ASSERT_TRUE(elsewhere->becomeFirstResponder());
    // This field sits in another controller's view, outside screen->view(), so it keeps focus.
    ProgressHUD::show(screen->view());
    EXPECT_TRUE(elsewhere->isFirstResponder());
}

TEST_F(ProgressHUDTest, AnAnimatedHideFreesTouchesAtOnceAndLeavesAfterTheFade) {
    auto hud = ProgressHUD::show(screen->view());
    hud->hide(true);
    EXPECT_TRUE(hud->superview()) << "fading";
    // The tap reaches the button even though the HUD stays in the tree while it fades.
    tapButton();
    EXPECT_EQ(taps, 1);
    loop().advance(ProgressHUD::kFadeDuration + 0.01);
    EXPECT_FALSE(hud->superview());
}

TEST_F(ProgressHUDTest, HideAfterDelayRunsOnTheClock) {
    auto hud = ProgressHUD::show(screen->view());
    hud->hideAfterDelay(1.0, false);
    // 0.9 s falls short of the 1.0 s delay, and the next 0.2 s passes it.
    loop().advance(0.9);
    EXPECT_TRUE(hud->isShowing());
    loop().advance(0.2);
    EXPECT_FALSE(hud->isShowing());
    EXPECT_FALSE(hud->superview());
}

TEST_F(ProgressHUDTest, AToastShowsItsTextWithoutBlockingAndGoesAway) {
    auto toast = ProgressHUD::showText(window, "已复制", 2.0);
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->mode(), ProgressHUDMode::Text);
    EXPECT_TRUE(toast->isDescendantOf(window->overlayLayer())) << "over every screen";
    // A reader of the screen tells the toast from the spinner that covers a screen.
    EXPECT_EQ(toast->describe().kind, ViewKind::Toast);
    EXPECT_EQ(toast->describe().text, "已复制");
    auto spinner = ProgressHUD::show(screen->view(), {.text = "加载中"});
    EXPECT_EQ(spinner->describe().kind, ViewKind::Progress);
    spinner->hide(false);
    tapButton();
    EXPECT_EQ(taps, 1);
    // The toast lasts its 2.0 s and then fades for kFadeDuration; the extra 0.01 s gets past the
    // end of the fade.
    loop().advance(2.0 + ProgressHUD::kFadeDuration + 0.01);
    EXPECT_FALSE(toast->superview());
}

TEST_F(ProgressHUDTest, EachHandleHidesItsOwnOverlay) {
    auto view = screen->view();
    auto first = ProgressHUD::show(view);
    auto second = ProgressHUD::show(view);
    auto third = ProgressHUD::show(view);
    EXPECT_EQ(ProgressHUD::allFor(*view).size(), 3u);
    second->hide(false);
    EXPECT_TRUE(first->isShowing());
    EXPECT_FALSE(second->isShowing());
    // Hiding the middle handle removes only that HUD.
    EXPECT_EQ(ProgressHUD::allFor(*view), (std::vector{first, third})) << "oldest first";
    first->hide(true);
    third->hide(true);
    // HUDs hidden with animation drop out of allFor at once, though they stay attached while
    // fading.
    EXPECT_TRUE(ProgressHUD::allFor(*view).empty()) << "fading ones no longer count";
    // A null view shows nothing and returns null.
    EXPECT_EQ(ProgressHUD::show(nullptr), nullptr);
}

TEST_F(ProgressHUDTest, AHudOverTheWindowCoversEveryScreen) {
    auto hud = ProgressHUD::show(window);
    tapButton();
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(ProgressHUD::allFor(*window), (std::vector{hud}));
    hud->hide(false);
    tapButton();
    EXPECT_EQ(taps, 1);
}
