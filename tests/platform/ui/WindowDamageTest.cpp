/*
 * Checks how a window collects the areas that need redrawing and when it asks for its next frame.
 * The DamageRegion cases add rectangles in order and compare the merged list. The WindowDamageTest
 * fixture shows a white screen, settles the manual loop and takes the damage once, so each test
 * sees only what its own changes marked. Tests then change views, animations, navigation and
 * timers, and read the outcome through takeDamage, which empties the region, and nextFrameTime,
 * which returns kForever when nothing moves.
 */
#include "ControllersTestSupport.h"
#include "ui/DamageRegion.h"
#include "ui/DisplayState.h"
#include "ui/Label.h"
#include "ui/NavigationController.h"
#include "ui/ProgressHUD.h"
#include "ui/ScrollView.h"
#include "ui/ViewTimer.h"

using namespace ui;

namespace {

// The region as one rectangle, for cases that expect exactly one.
Rect only(const DamageRegion& region) {
    // Records a failure but still returns when the region holds other than one rectangle; an empty
    // region yields a default Rect, so the caller's comparison reports the mismatch instead of
    // reading past the end.
    EXPECT_EQ(region.rects().size(), 1u);
    return region.rects().empty() ? Rect() : region.rects().front();
}

// True only when a single stored rectangle holds `rect` whole, so a rect split across two parts of
// the region counts as not covered.
bool covers(const DamageRegion& region, Rect rect) {
    for (const Rect& part : region.rects()) {
        if (part.containsRect(rect)) return true;
    }
    return false;
}

}  // namespace

TEST(DamageRegionTest, RectanglesMergeWhenOneCostsLittleMoreThanTwo) {
    struct Case {
        const char* name;
        std::vector<Rect> added;
        std::vector<Rect> expected;
    };
    // A rect of width 0 or height -1 adds nothing. The contained rect is dropped whichever of the
    // pair comes first. In the last case the third rect, spanning x 8 to 32, overlaps both earlier
    // ones, so the final list is the single rectangle from x 0 to 40.
    const Case cases[] = {
        {"empty ones add nothing", {{10, 10, 0, 5}, {0, 0, 5, -1}}, {}},
        {"one inside another is dropped", {{0, 0, 100, 100}, {10, 10, 5, 5}}, {{0, 0, 100, 100}}},
        {"one holding another replaces it", {{10, 10, 5, 5}, {0, 0, 100, 100}}, {{0, 0, 100, 100}}},
        {"neighbours become one", {{0, 0, 50, 20}, {50, 0, 50, 20}}, {{0, 0, 100, 20}}},
        {"far apart stay apart",
         {{0, 0, 10, 10}, {200, 300, 10, 10}},
         {{0, 0, 10, 10}, {200, 300, 10, 10}}},
        {"a merge that meets a third takes it in",
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 0, 24, 10}},
         {{0, 0, 40, 10}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DamageRegion region;
        for (const Rect& rect : c.added) region.add(rect);
        EXPECT_EQ(region.rects(), c.expected);
    }
}

TEST(DamageRegionTest, ManySmallPartsMergeIntoAFewThatStillCoverThemAll) {
    DamageRegion region;
    std::vector<Rect> added;
    // Forty 4x4 squares on a grid of 7 columns 45 apart and 6 rows 90 apart; i = 39 lands at x
    // 180, y 450. The region must stay within kMaxRects while each square still lies inside one
    // stored rectangle.
    for (int i = 0; i < 40; ++i) {
        Rect rect(double(i % 7) * 45, double(i / 7) * 90, 4, 4);
        added.push_back(rect);
        region.add(rect);
    }
    EXPECT_LE(region.rects().size(), DamageRegion::kMaxRects);
    for (const Rect& rect : added) EXPECT_TRUE(covers(region, rect)) << rect.x() << "," << rect.y();

    // After clipping to the 100x100 square, whatever remains must lie inside it; an empty bounds
    // also passes.
    region.clipTo({0, 0, 100, 100});
    EXPECT_TRUE(region.bounds().isEmpty() || Rect(0, 0, 100, 100).containsRect(region.bounds()));
}

// A window on the manual clock whose damage has been taken once, so what a test sees is what
// its own changes did.
class WindowDamageTest : public ControllersTest {
protected:
    // Setting the background marks damage, and settle() takes it, so nothing from setup leaks into
    // a test.
    void SetUp() override {
        ControllersTest::SetUp();
        screen = std::make_shared<ViewController>();
        window = show(screen);
        screen->view()->setBackgroundColor(Color::white());
        settle();
    }
    // Runs the loop's pending work, then discards whatever damage that produced.
    void settle() {
        loop().settle(5);
        window->takeDamage(loop().now());
    }
    // Taking empties the window's damage, so a second call with no change in between returns an
    // empty region.
    DamageRegion damage() { return window->takeDamage(loop().now()); }
    // Due only when the next frame time is not after now; kForever is never due.
    bool wantsFrame() { return window->nextFrameTime(loop().now()) <= loop().now(); }

    std::shared_ptr<ViewController> screen;
    std::shared_ptr<Window> window;
};

TEST_F(WindowDamageTest, AStillWindowHasNothingToDrawAndWantsNoFrame) {
    EXPECT_TRUE(damage().isEmpty());
    EXPECT_EQ(window->nextFrameTime(loop().now()), DisplayState::kForever);
    loop().advance(10);
    EXPECT_TRUE(damage().isEmpty());
}

TEST_F(WindowDamageTest, AChangeDamagesWhereTheViewIsInTheWindowAndNoMore) {
    // A label inside a scrolled, moved container: its place in the window counts both.
    auto box = add<ScrollView>(screen->view(), {20, 100, 200, 200});
    box->setContentSize({200, 1000});
    box->setClipsToBounds(true);
    auto label = add<Label>(box, {10, 300, 100, 20});
    label->setText("before");
    box->setContentOffset({0, 250}, false);
    settle();

    label->setText("after");
    // The label's y of 300 in the content, minus the offset 250, is 50; adding the box's origin
    // (20, 100) and the label's x of 10 puts it at (30, 150) in the window.
    EXPECT_EQ(only(damage()), Rect(30, 150, 100, 20));
    EXPECT_TRUE(damage().isEmpty()) << "taken once";

    // Asked many times before a frame, it is drawn once.
    for (int i = 0; i < 5; ++i) label->setNeedsDisplay();
    // Five requests before one take still give exactly one rectangle.
    EXPECT_EQ(only(damage()), Rect(30, 150, 100, 20));

    // Scrolled out of sight, the clipping container keeps it from costing anything.
    box->setContentOffset({0, 0}, false);
    settle();
    label->setText("unseen");
    // With offset 0 the label sits at window y 100 + 300 = 400, below the box's clipped bottom
    // edge at 300, so its change yields no damage.
    EXPECT_TRUE(damage().isEmpty());
}

TEST_F(WindowDamageTest, MovingHidingAndRemovingDamageWhereTheViewWasToo) {
    struct Case {
        const char* name;
        std::function<void(View&)> change;
        std::vector<Rect> expected;
    };
    // Moving damages both the old frame and the new one. Hiding, zero alpha and removal damage
    // only where the view was.
    const Case cases[] = {
        {"moved",
         [](View& v) {
             v.setFrame({200, 300, 40, 40});
         },
         {{10, 20, 40, 40}, {200, 300, 40, 40}}},
        {"hidden", [](View& v) { v.setHidden(true); }, {{10, 20, 40, 40}}},
        {"faded out", [](View& v) { v.setAlpha(0); }, {{10, 20, 40, 40}}},
        {"removed", [](View& v) { v.removeFromSuperview(); }, {{10, 20, 40, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = add(screen->view(), {10, 20, 40, 40});
        view->setBackgroundColor(Color::black());
        settle();
        c.change(*view);
        EXPECT_EQ(damage().rects(), c.expected);
        // Removing the view and settling leaves the next case a window without this view and
        // without damage.
        view->removeFromSuperview();
        settle();
    }
}

TEST_F(WindowDamageTest, AViewDrawsItsShadowAndWhatItHoldsPastItsBounds) {
    auto card = add(screen->view(), {100, 100, 50, 50});
    // At (40, -10) inside a card at (100, 100), the badge sits at (140, 90) in the window, past
    // the card's top and right edges.
    auto badge = add(card, {40, -10, 20, 20});
    card->setShadow({.offset = {0, 4}, .radius = 4, .opacity = 0.5});
    card->setBackgroundColor(Color::white());
    settle();
    card->setBackgroundColor(Color::black());
    Rect drawn = damage().bounds();
    EXPECT_TRUE(drawn.containsRect({100, 100, 50, 50}));
    EXPECT_TRUE(drawn.containsRect({140, 90, 20, 20})) << "the badge past its edge";
    // The shadow is moved 4 down from the card's bottom at 150 and blurred by radius 4, so the
    // damage must reach at least y 156.
    EXPECT_GE(drawn.maxY(), 150 + 4 + 2) << "the shadow below";
    // A clipping card keeps its badge within.
    card->setClipsToBounds(true);
    settle();
    card->setBackgroundColor(Color::white());
    EXPECT_FALSE(damage().bounds().containsRect({140, 90, 20, 20}));
}

TEST_F(WindowDamageTest, AnAnimationInTheWindowIsDrawnFrameAfterFrameUntilItHasEnded) {
    auto view = add(screen->view(), {0, 100, 50, 50});
    view->setBackgroundColor(Color::black());
    settle();
    View::animate(0.3, [&] { view->setFrame({200, 100, 50, 50}); });
    EXPECT_TRUE(wantsFrame());
    // The path runs from x 0 to x 250, the end frame at 200 plus its width of 50.
    EXPECT_TRUE(covers(damage(), {0, 100, 250, 50})) << "from where it was to where it goes";
    // Three steps, to 0.1, 0.2 and about 0.3 seconds; the third reaches the 0.3 second end, and
    // that last frame still needs drawing.
    for (double t = 0.1; t < 0.35; t += 0.1) {
        loop().advance(0.1);
        EXPECT_TRUE(wantsFrame()) << t;
        EXPECT_TRUE(covers(damage(), {0, 100, 250, 50})) << t;
    }
    // Its last frame was drawn after its end: nothing more moves.
    loop().advance(0.1);
    EXPECT_FALSE(wantsFrame());
    EXPECT_TRUE(damage().isEmpty());
}

TEST_F(WindowDamageTest, AnAnimationOutOfTheWindowOrUnderAHiddenViewCostsNoFrame) {
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<View>& holder)> setUp;
    };
    // In each case the moving view's ancestor is either out of every window or hidden.
    const Case cases[] = {
        {"in no window",
         [](const std::shared_ptr<View>& holder) { holder->removeFromSuperview(); }},
        {"under a hidden view",
         [](const std::shared_ptr<View>& holder) { holder->setHidden(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto holder = add(screen->view(), {0, 0, 320, 200});
        auto moving = add(holder, {0, 0, 50, 50});
        moving->setBackgroundColor(Color::black());
        c.setUp(holder);
        settle();
        View::animate(1.0, [&] { moving->setFrame({200, 0, 50, 50}); });
        // Five checks 0.25 seconds apart span the whole one-second animation without a frame
        // request or any damage.
        for (int frame = 0; frame < 5; ++frame) {
            EXPECT_FALSE(wantsFrame());
            EXPECT_TRUE(damage().isEmpty());
            loop().advance(0.25);
        }
        // Removing the holder and settling clears its damage before the next case.
        holder->removeFromSuperview();
        settle();
    }
}

TEST_F(WindowDamageTest, AScreenCoveredByAPushedOneNoLongerCostsFrames) {
    auto nav = NavigationController::make(screen);
    window->setRootViewController(nav);
    auto banner = add(screen->view(), {0, 64, 320, 100});
    settle();
    auto next = std::make_shared<ViewController>();
    nav->pushViewController(next, true);
    EXPECT_TRUE(wantsFrame()) << "the slide";
    loop().settle(5);
    // The same as settle(), here discarding the slide's damage.
    window->takeDamage(loop().now());
    ASSERT_EQ(banner->window(), nullptr) << "the covered screen left the window";
    View::animate(0.3, [&] { banner->setAlpha(0.5); });
    EXPECT_FALSE(wantsFrame());
    EXPECT_TRUE(damage().isEmpty());
}

TEST_F(WindowDamageTest, ASpinnerInSightTurnsTwelveTimesASecondAndNoMore) {
    auto hud = ProgressHUD::show(screen->view());
    settle();
    double now = loop().now();
    double next = window->nextFrameTime(now);
    EXPECT_GT(next, now);
    // The spinner's next frame is in the future but no further off than one kSpinnerStep; 1e-9
    // allows for floating error.
    EXPECT_LE(next, now + DisplayState::kSpinnerStep + 1e-9);
    hud->hide(false);
    settle();
    EXPECT_EQ(window->nextFrameTime(loop().now()), DisplayState::kForever);
}

// A view holding a timer of its own, as a banner does.
class TickingView : public View {
public:
    // The timer has a 2-second interval. Each window change is passed to it, so it can pause when
    // the view leaves a window and resume when it joins one.
    explicit TickingView(Rect frame) : View(frame), timer(*this, 2.0, [this] { ++ticks; }) {}
    void didMoveToWindow() override { timer.windowChanged(); }
    ViewTimer timer;
    int ticks = 0;
};

TEST_F(WindowDamageTest, AViewTimerTicksOnlyInTheWindowAndGoesOnWithTheTimeThatWasLeft) {
    auto view = View::make<TickingView>(Rect(0, 0, 10, 10));
    view->timer.start();
    // Started out of any window: it counts as running but not ticking, and five seconds pass
    // without a tick.
    loop().advance(5);
    EXPECT_EQ(view->ticks, 0) << "out of every window it waits";
    EXPECT_FALSE(view->timer.isTicking());
    EXPECT_TRUE(view->timer.isRunning());

    screen->view()->addSubview(view);
    // In the window the full interval runs from the moment of joining: 1.99 seconds give no tick,
    // 0.01 more give one.
    loop().advance(1.99);
    EXPECT_EQ(view->ticks, 0);
    loop().advance(0.01);
    EXPECT_EQ(view->ticks, 1);

    // Half an interval on, it leaves (a pushed screen, a hidden tab) for a long while.
    loop().advance(0.5);
    view->removeFromSuperview();
    EXPECT_FALSE(view->timer.isTicking());
    // 0.5 seconds into the next 2-second interval, leaving keeps the remaining 1.5.
    EXPECT_DOUBLE_EQ(view->timer.timeLeft(), 1.5);
    loop().advance(60);
    EXPECT_EQ(view->ticks, 1);

    screen->view()->addSubview(view);
    // Back in the window, the kept 1.5 seconds run first (1.49 + 0.01).
    loop().advance(1.49);
    EXPECT_EQ(view->ticks, 1);
    loop().advance(0.01);
    EXPECT_EQ(view->ticks, 2) << "the rest of the interval it left in";
    loop().advance(2.0);
    EXPECT_EQ(view->ticks, 3) << "then whole intervals";

    // Stopping ends the run: ten seconds more give no tick.
    view->timer.stop();
    loop().advance(10);
    EXPECT_EQ(view->ticks, 3);
    EXPECT_FALSE(view->timer.isRunning());
}

TEST_F(WindowDamageTest, EveryViewOfASubtreeHearsThatItsWindowChanged) {
    struct Listening : View {
        using View::View;
        void didMoveToWindow() override { windows.push_back(window()); }
        std::vector<Window*> windows;
    };
    auto outer = View::make(Rect(0, 0, 10, 10));
    auto inner = View::make<Listening>(Rect(0, 0, 10, 10));
    outer->addSubview(inner);
    EXPECT_TRUE(inner->windows.empty());
    screen->view()->addSubview(outer);
    outer->removeFromSuperview();
    // The listener is the child, not the view added. It hears nothing while its parent is outside
    // any window, then once on joining (the window) and once on leaving (null).
    EXPECT_EQ(inner->windows, (std::vector<Window*>{window.get(), nullptr}));
}
