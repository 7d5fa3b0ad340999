/*
 * Checks NavigationController's stack and the order of lifecycle calls its screens receive. Each
 * RecordingController logs "Name.event" into one shared log, and take() drains it so each
 * expectation sees only the calls since the last one. Calls made during an animated change are
 * logged with a trailing "*". Animated changes finish on the test loop's clock after
 * kTransitionDuration, so tests advance or settle the loop to see their end. Frames assume a
 * 320×568 screen with a 64 pt bar at the top.
 */
#include <gtest/gtest.h>

#include "ControllersTestSupport.h"
#include "ui/Button.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"

using namespace ui;
using Log = std::vector<std::string>;

class NavigationControllerTest : public ControllersTest {
protected:
    // Every screen logs into the same log, so calls from different screens interleave in the order
    // they were made.
    std::shared_ptr<RecordingController> screen(const std::string& name) {
        return std::make_shared<RecordingController>(name, log);
    }
    // The calls made since the last look.
    Log take() {
        // Copies the log before clearing it, so the returned calls survive the clear.
        Log calls = *log;
        log->clear();
        return calls;
    }
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(NavigationControllerTest, RootAppearsWithTheWindow) {
    auto a = screen("A");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    // Moving into the stack happens when the stack is made. The view loads, and appearance calls
    // come, only once the window shows the stack.
    EXPECT_EQ(take(), (Log{"A.willMove", "A.didMove", "A.load", "A.willAppear", "A.didAppear"}));
    EXPECT_EQ(nav->topViewController(), a);
    EXPECT_EQ(a->navigationController(), nav);
    // 568 − 64 = 504: the screen fills what the 64 pt bar leaves.
    EXPECT_EQ(a->view()->frame(), Rect(0, 64, 320, 504));
    EXPECT_EQ(nav->navigationBar().frame(), Rect(0, 0, 320, 64));
}

TEST_F(NavigationControllerTest, AnimatedPushCompletesWhenTheClockReachesTheEnd) {
    auto a = screen("A");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    take();
    auto b = screen("B");
    nav->pushViewController(b, true);
    // Only the calls that start the animated push come at once; didAppear and didMove wait for the
    // slide to end.
    EXPECT_EQ(take(), (Log{"B.willMove", "B.load", "A.willDisappear*", "B.willAppear*"}));
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_TRUE(nav->isTransitioning());
    // The slide is recorded for the renderer: B comes in from the right edge.
    ASSERT_EQ(b->view()->animations().size(), 1u);
    const auto& slide = b->view()->animations().front();
    EXPECT_EQ(slide.duration, NavigationController::kTransitionDuration);
    // B starts one screen width to the right, at x = 320, and slides to x = 0.
    EXPECT_EQ(std::get<Rect>(slide.from), Rect(320, 64, 320, 504));
    EXPECT_EQ(std::get<Rect>(slide.to), Rect(0, 64, 320, 504));

    // Nothing happens at 0.3 s and the push ends by 0.4 s, so the transition's end falls between
    // the two.
    loop().advance(0.3);
    EXPECT_TRUE(take().empty());
    loop().advance(0.1);
    EXPECT_EQ(take(), (Log{"A.didDisappear*", "B.didAppear*", "B.didMove"}));
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_EQ(b->view()->frame(), Rect(0, 64, 320, 504));
    EXPECT_FALSE(a->view()->superview()) << "the covered screen's view leaves the tree";
}

TEST_F(NavigationControllerTest, AnimatedPopTellsBothScreensAndReleasesThePoppedOne) {
    auto a = screen("A");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    auto b = screen("B");
    nav->pushViewController(b, false);
    take();
    std::weak_ptr<ViewController> weakB = b;
    // From here on only the stack holds B, so the weak pointer shows when the stack lets go of it.
    b.reset();

    auto popped = nav->popViewController(true);
    EXPECT_EQ(popped.get(), weakB.lock().get());
    EXPECT_EQ(take(), (Log{"B.willLeave", "B.willDisappear*", "A.willAppear*"}));
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // The popped screen keeps its navigation controller until its slide ends.
    EXPECT_TRUE(popped->navigationController()) << "kept until its slide ends";
    popped.reset();
    loop().settle();
    EXPECT_EQ(take(), (Log{"B.didDisappear*", "A.didAppear*", "B.didLeave"}));
    // With the test's reference gone as well, B is freed once the slide is over.
    EXPECT_TRUE(weakB.expired());
}

TEST_F(NavigationControllerTest, NonAnimatedChangesMakeAllCallsAtOnce) {
    auto a = screen("A");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    take();
    auto b = screen("B");
    nav->pushViewController(b, false);
    EXPECT_EQ(take(), (Log{"B.willMove", "B.load", "A.willDisappear", "B.willAppear",
                           "A.didDisappear", "B.didAppear", "B.didMove"}));
    nav->popViewController(false);
    EXPECT_EQ(take(), (Log{"B.willLeave", "B.willDisappear", "A.willAppear", "B.didDisappear",
                           "A.didAppear", "B.didLeave"}));
}

TEST_F(NavigationControllerTest, PopToAScreenBelowSkipsTheAppearanceOfThoseBetween) {
    auto a = screen("A"), b = screen("B"), c = screen("C"), d = screen("D");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    nav->setViewControllers({a, b, c, d}, false);
    take();
    // Setting the stack without animation loads only the new top, D.
    EXPECT_FALSE(c->isViewLoaded()) << "a screen never shown is never loaded";

    auto popped = nav->popToViewController(b, true);
    EXPECT_EQ(popped, (std::vector<ViewControllerPtr>{c, d}));
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerPtr>{a, b}));
    // C, which sits between the tops, leaves at once with no appearance calls. D slides out, and B
    // is loaded only now because it is about to appear.
    EXPECT_EQ(take(), (Log{"C.willLeave", "C.didLeave", "D.willLeave", "B.load", "D.willDisappear*",
                           "B.willAppear*"}));
    EXPECT_FALSE(c->navigationController());
    loop().settle();
    EXPECT_EQ(take(), (Log{"D.didDisappear*", "B.didAppear*", "D.didLeave"}));
    EXPECT_FALSE(d->navigationController());
}

TEST_F(NavigationControllerTest, StackEdges) {
    auto a = screen("A"), b = screen("B");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    take();
    // Each call that has nothing to do returns an empty result and makes no calls, as take() shows
    // below.
    EXPECT_EQ(nav->popViewController(true), nullptr) << "the root stays";
    EXPECT_TRUE(nav->popToRootViewController(true).empty());
    EXPECT_TRUE(nav->popToViewController(b, true).empty()) << "not in the stack";
    // Pushing a screen already in the stack does nothing and starts no transition.
    nav->pushViewController(a, true);
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "a screen is never in a stack twice";
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(nav->isTransitioning());
}

TEST_F(NavigationControllerTest, ReplacingTheStackSlidesAsPushOrPop) {
    auto a = screen("A"), b = screen("B"), c = screen("C");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    nav->pushViewController(b, false);
    take();

    // A new top comes in as a push; B leaves at the end of the slide.
    nav->setViewControllers({a, c}, true);
    EXPECT_EQ(take(),
              (Log{"C.willMove", "B.willLeave", "C.load", "B.willDisappear*", "C.willAppear*"}));
    loop().settle();
    EXPECT_EQ(take(), (Log{"B.didDisappear*", "C.didAppear*", "B.didLeave", "C.didMove"}));
    EXPECT_EQ(c->view()->frame(), Rect(0, 64, 320, 504));

    // A top already in the stack comes back as a pop.
    nav->setViewControllers({a}, false);
    EXPECT_EQ(take(), (Log{"C.willLeave", "C.willDisappear", "A.willAppear", "C.didDisappear",
                           "A.didAppear", "C.didLeave"}));
}

TEST_F(NavigationControllerTest, AChangeDuringATransitionCompletesItFirst) {
    auto a = screen("A"), b = screen("B"), c = screen("C");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    take();
    nav->pushViewController(b, true);
    // The second push first ends the running one: B gets its did* calls before C's push starts.
    nav->pushViewController(c, true);
    EXPECT_EQ(take(), (Log{"B.willMove", "B.load", "A.willDisappear*", "B.willAppear*",
                           "A.didDisappear*", "B.didAppear*", "B.didMove", "C.willMove", "C.load",
                           "B.willDisappear*", "C.willAppear*"}));
    loop().settle();
    EXPECT_EQ(take(), (Log{"B.didDisappear*", "C.didAppear*", "C.didMove"}));
    EXPECT_EQ(c->view()->frame(), Rect(0, 64, 320, 504));
    EXPECT_FALSE(b->view()->superview());
}

TEST_F(NavigationControllerTest, ScreensOfAStackNotOnScreenGetNoAppearanceCalls) {
    auto a = screen("A"), b = screen("B");
    auto nav = NavigationController::make(a);
    // Loading the stack's view without a window lets pushes complete with move and load calls but
    // no appearance calls.
    nav->view();
    nav->pushViewController(b, true);
    loop().settle();
    EXPECT_EQ(take(),
              (Log{"A.willMove", "A.didMove", "A.load", "B.willMove", "B.load", "B.didMove"}));
    // Shown later, only the top appears.
    auto window = show(nav);
    EXPECT_EQ(take(), (Log{"B.willAppear", "B.didAppear"}));
}

TEST_F(NavigationControllerTest, TouchesDuringATransitionAreIgnored) {
    auto a = screen("A"), b = screen("B");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    int taps = 0;
    auto button = std::make_shared<Button>(Rect(20, 100, 100, 40));
    button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    a->view()->addSubview(button);
    nav->pushViewController(b, false);

    nav->popViewController(true);
    // The button spans y 100 to 140 in A's view, which starts at y 64, so 64 + 120 is its middle
    // in the window. 70 is the middle of its x range, 20 to 120.
    window->tap({70, 64 + 120});  // where the button already lies in the model
    EXPECT_EQ(taps, 0);
    loop().settle();
    window->tap({70, 64 + 120});
    EXPECT_EQ(taps, 1);
}

TEST_F(NavigationControllerTest, ScreenViewsFollowTheScreenSize) {
    struct Case {
        Size screen;
        Rect expected;
    };
    // In each case the screen's view takes the screen's width and its height less the 64 pt bar.
    for (auto c : {Case{{320, 568}, {0, 64, 320, 504}}, Case{{320, 480}, {0, 64, 320, 416}},
                   Case{{375, 667}, {0, 64, 375, 603}}}) {
        Screen::main().setSize(c.screen);
        auto a = screen("A"), b = screen("B");
        auto nav = NavigationController::make(a);
        auto window = show(nav);
        nav->pushViewController(b, false);
        EXPECT_EQ(b->view()->frame(), c.expected) << c.screen.width << "x" << c.screen.height;
        EXPECT_EQ(window->frame(), Rect(0, 0, c.screen.width, c.screen.height));
    }
}

TEST_F(NavigationControllerTest, APlainViewIsSizedForWhereItIsShown) {
    auto lone = screen("L");
    // A screen that is in no stack gets a view the size of the whole screen.
    EXPECT_EQ(lone->view()->frame(), Rect(0, 0, 320, 568));
    auto inStack = screen("S");
    auto nav = NavigationController::make(screen("A"));
    nav->pushViewController(inStack, false);
    // Pushed onto a stack that is not shown, the view already has the stack's height less the bar,
    // but still starts at y 0.
    EXPECT_EQ(inStack->view()->frame(), Rect(0, 0, 320, 504));
}

TEST_F(NavigationControllerTest, ResizingTheStackLaysOutBarAndTop) {
    auto a = screen("A");
    auto nav = NavigationController::make(a);
    // 400 − 64 = 336 is what the top screen keeps under the bar.
    nav->view()->setFrame({0, 0, 320, 400});
    EXPECT_EQ(a->view()->frame(), Rect(0, 64, 320, 336));
    EXPECT_EQ(nav->navigationBar().frame(), Rect(0, 0, 320, 64));
}

TEST_F(NavigationControllerTest, AScreenBelowTheTopCanLeaveWithoutTakingTheTopAlong) {
    auto a = screen("A"), login = screen("L"), signUp = screen("S");
    auto nav = NavigationController::make(a);
    auto window = show(nav);
    nav->setViewControllers({a, login, signUp}, false);
    take();

    // The sign-in screen closes itself while the sign-up screen lies above it.
    EXPECT_TRUE(nav->removeViewController(login, true));
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerPtr>{a, signUp}));
    EXPECT_EQ(take(), (Log{"L.willLeave", "L.didLeave"}));
    EXPECT_FALSE(nav->isTransitioning()) << "the top stays where it is";
    EXPECT_FALSE(login->navigationController());

    // The top itself leaves as a pop; the root never does.
    EXPECT_TRUE(nav->removeViewController(signUp, true));
    EXPECT_EQ(nav->topViewController(), a);
    loop().settle();
    // The root cannot be removed, and login is no longer in the stack, so both calls return false.
    EXPECT_FALSE(nav->removeViewController(a, true));
    EXPECT_FALSE(nav->removeViewController(login, true)) << "no longer in the stack";
}

TEST_F(NavigationControllerTest, AHiddenBarGivesItsPlaceToTheTopScreen) {
    auto screen = std::make_shared<ViewController>();
    auto navigation = NavigationController::make(screen);
    auto window = show(navigation);
    EXPECT_EQ(screen->view()->frame(), Rect(0, 64, 320, 504));

    navigation->setNavigationBarHidden(true);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(navigation->navigationBar().isHidden());
    // With the bar hidden, the screen's view takes the whole 568 pt height from y 0.
    EXPECT_EQ(screen->view()->frame(), Rect(0, 0, 320, 568));

    navigation->setNavigationBarHidden(false);
    EXPECT_FALSE(navigation->navigationBar().isHidden());
    EXPECT_EQ(screen->view()->frame(), Rect(0, 64, 320, 504));
}
