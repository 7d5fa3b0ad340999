/*
 * Tests tap, double-tap, swipe and pan recognizers by sending simulated touches through root onto
 * area, a 320 x 300 view at its top-left. Each case adds a recognizer, drives touches and the run
 * loop, then removes it, so no recognizer sees another case's touches. The later tests cover how a
 * recognized gesture treats touches meant for the views under it. They check cancelling, holding
 * touches back until a pan is refused, the deepest of two competing pans winning, and an action
 * removing its own recognizer.
 */
#include "ControlsTestSupport.h"
#include "ui/Button.h"
#include "ui/PanGestureRecognizer.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/TouchDispatcher.h"
#include "ui/TouchSimulation.h"

using namespace ui;

class GestureRecognizerTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        root = makeRoot();
        area = add(root, {0, 0, 320, 300}, "area");
    }
    ViewPtr root;
    ViewPtr area;
};

TEST_F(GestureRecognizerTest, TapToleratesSmallMovementOnly) {
    struct Case {
        double moveBy;
        bool recognized;
    };
    // A finger that moves 10 pt still taps and 11 pt does not. Either way the recognizer is back
    // in Possible, ready for the next touch.
    for (const auto& c :
         std::vector<Case>{{0, true}, {9, true}, {10, true}, {11, false}, {40, false}}) {
        SCOPED_TRACE(c.moveBy);
        int taps = 0;
        auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; });
        area->addGestureRecognizer(tap);
        TouchSimulation::drag(root, {100, 100}, {100 + c.moveBy, 100},
                              {.steps = 2, .duration = 0.1});
        EXPECT_EQ(taps, c.recognized ? 1 : 0);
        EXPECT_EQ(tap->state(), GestureState::Possible);  // ready for the next touch
        area->removeGestureRecognizer(tap);
    }
}

TEST_F(GestureRecognizerTest, DoubleTapNeedsTwoQuickTapsInOnePlace) {
    struct Case {
        std::string name;
        double pause;
        Point second;
        int expected;
    };
    // Two taps 0.2 s apart and in one place make one double tap. A 0.5 s pause is too slow, and a
    // second tap 100 pt away is too far apart.
    const std::vector<Case> cases = {
        {"quick", 0.2, {100, 100}, 1},
        {"too slow", 0.5, {100, 100}, 0},
        {"too far apart", 0.1, {200, 100}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; });
        tap->setNumberOfTapsRequired(2);
        area->addGestureRecognizer(tap);
        TouchSimulation::tap(root, {100, 100});
        EXPECT_EQ(taps, 0);
        loop().advance(c.pause);
        TouchSimulation::tap(root, c.second);
        EXPECT_EQ(taps, c.expected);
        area->removeGestureRecognizer(tap);
        // The extra second lets any half-done double tap from this case lapse before the next case
        // taps.
        loop().advance(1);
    }
}

TEST_F(GestureRecognizerTest, SwipeNeedsDistanceMostlyInItsDirection) {
    struct Case {
        std::string name;
        unsigned directions;
        Point from, to;
        bool recognized;
    };
    // 50 pt left is a swipe and 25 pt is not. 15 pt of slant on 50 pt passes and 40 pt does not. A
    // drag the wrong way fails. directions is a bit set, so left|right takes the 40 pt drag right.
    const std::vector<Case> cases = {
        {"left", SwipeLeft, {200, 100}, {150, 100}, true},
        {"left, a little slanted", SwipeLeft, {200, 100}, {150, 115}, true},
        {"left, too short", SwipeLeft, {200, 100}, {175, 100}, false},
        {"left wanted, went right", SwipeLeft, {100, 100}, {200, 100}, false},
        {"left, too slanted", SwipeLeft, {200, 100}, {150, 140}, false},
        {"right", SwipeRight, {100, 100}, {200, 100}, true},
        {"up", SwipeUp, {100, 200}, {100, 120}, true},
        {"down", SwipeDown, {100, 100}, {100, 160}, true},
        {"left or right, going right", SwipeLeft | SwipeRight, {100, 100}, {140, 100}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int swipes = 0;
        auto swipe = std::make_shared<SwipeGestureRecognizer>([&](GestureRecognizer&) { ++swipes; },
                                                              c.directions);
        area->addGestureRecognizer(swipe);
        TouchSimulation::drag(root, c.from, c.to);
        EXPECT_EQ(swipes, c.recognized ? 1 : 0);
        area->removeGestureRecognizer(swipe);
    }
}

TEST_F(GestureRecognizerTest, SwipeReportsItsDirection) {
    // Starts at SwipeRight, which is outside the mask, so the check fails unless the action ran.
    // The drag goes 100 pt straight up.
    SwipeDirection seen = SwipeRight;
    auto swipe = std::make_shared<SwipeGestureRecognizer>(
        [&](GestureRecognizer& r) {
            seen = static_cast<SwipeGestureRecognizer&>(r).recognizedDirection();
        },
        SwipeLeft | SwipeUp);
    area->addGestureRecognizer(swipe);
    TouchSimulation::drag(root, {100, 200}, {100, 100});
    EXPECT_EQ(seen, SwipeUp);
}

TEST_F(GestureRecognizerTest, PanReportsTranslationFromWhereTheTouchWentDown) {
    std::vector<std::pair<GestureState, Point>> seen;
    auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer& r) {
        seen.emplace_back(r.state(), static_cast<PanGestureRecognizer&>(r).translation());
    });
    area->addGestureRecognizer(pan);
    // Five steps of 10 pt give 50 pt to the left. Began reports zero translation, then a Changed
    // for each step, then Ended at -50.
    TouchSimulation::drag(root, {200, 100}, {150, 100}, {.steps = 5});
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), std::make_pair(GestureState::Began, Point{0, 0}));
    // Recognised on the first 10 pt step, so the next report is already 10 pt along.
    EXPECT_EQ(seen[1], std::make_pair(GestureState::Changed, Point{-10, 0}));
    EXPECT_EQ(seen.back(), std::make_pair(GestureState::Ended, Point{-50, 0}));
    EXPECT_EQ(seen.size(), 7u);  // Began, five Changed, Ended
}

TEST_F(GestureRecognizerTest, PanLocationAtBeganIsTheTouchDownPoint) {
    std::vector<Point> locations;
    auto pan = std::make_shared<PanGestureRecognizer>(
        [&](GestureRecognizer& r) { locations.push_back(r.locationInView(area.get())); });
    area->addGestureRecognizer(pan);
    // area sits at root's origin, so its coordinates match root's. Began reports where the finger
    // went down, not where the pan was recognized.
    TouchSimulation::drag(root, {100, 50}, {75, 50}, {.steps = 1});
    ASSERT_FALSE(locations.empty());
    EXPECT_EQ(locations.front(), (Point{100, 50}));
    EXPECT_EQ(locations.back(), (Point{75, 50}));
}

TEST_F(GestureRecognizerTest, PanShouldBeginMayRefuseADirection) {
    int events = 0;
    auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer&) { ++events; });
    // shouldBegin accepts only drags that are more horizontal than vertical. A refused pan sends
    // no action at all, not even for later moves.
    pan->setShouldBegin([](const PanGestureRecognizer& p) {
        return std::abs(p.translation().x) > std::abs(p.translation().y);
    });
    area->addGestureRecognizer(pan);
    TouchSimulation::drag(root, {100, 100}, {100, 200});
    EXPECT_EQ(events, 0);
    TouchSimulation::drag(root, {100, 100}, {200, 100});
    EXPECT_GT(events, 0);
}

TEST_F(GestureRecognizerTest, RecognizedGestureCancelsTheViewsTouchUnlessTold) {
    // The 50 pt drag stays inside the button (x 50 to 250). When the pan cancels touches, the
    // button gets TouchCancel and no TouchUpInside. Otherwise the button sees the lift inside as
    // usual.
    for (bool cancels : {true, false}) {
        SCOPED_TRACE(cancels);
        auto button = add<Button>(area, {50, 50, 200, 100});
        int upInside = 0, cancelled = 0, pans = 0;
        button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++upInside; });
        button->addAction(ControlEvent::TouchCancel, [&](Control&) { ++cancelled; });
        auto pan = std::make_shared<PanGestureRecognizer>([&](GestureRecognizer&) { ++pans; });
        pan->setCancelsTouchesInView(cancels);
        area->addGestureRecognizer(pan);
        TouchSimulation::drag(root, {100, 100}, {150, 100});
        EXPECT_GT(pans, 0);
        EXPECT_EQ(cancelled, cancels ? 1 : 0);
        EXPECT_EQ(upInside, cancels ? 0 : 1);
        area->removeGestureRecognizer(pan);
        button->removeFromSuperview();
    }
}

TEST_F(GestureRecognizerTest, ADelayingPanLetsTheViewSeeOnlyTouchesThatAreNoDrag) {
    // Writes down the phases it is told, and when on the clock it learnt of the touch.
    class Recorder : public View {
    public:
        using View::View;
        std::vector<std::string> phases;
        double beganAt = -1;
        void touchBegan(const Touch&) override {
            phases.push_back("began");
            beganAt = foundation::RunLoop::main().now();
        }
        void touchMoved(const Touch&) override { phases.push_back("moved"); }
        void touchEnded(const Touch&) override { phases.push_back("ended"); }
        void touchCancelled(const Touch&) override { phases.push_back("cancelled"); }
    };
    struct Case {
        const char* what;
        Point to;
        bool cancels;
        std::vector<std::string> phases;
    };
    const Case cases[] = {
        {"a drag the pan takes never reaches the view", {200, 100}, true, {}},
        {"not even when the pan leaves touches to it", {200, 100}, false, {}},
        {"a tap reaches it as the finger lifts", {100, 100}, true, {"began", "ended"}},
        {"a drag the pan refuses reaches it once refused",
         {100, 200},
         true,
         {"began", "moved", "moved", "moved", "moved", "moved", "moved", "moved", "moved", "moved",
          "moved", "ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The Recorder covers the whole area and is made new in each case, so its record starts
        // empty.
        auto view = add<Recorder>(area, {0, 0, 320, 300});
        auto pan = std::make_shared<PanGestureRecognizer>();
        // With delaysTouchesBegan set, the view hears nothing while the pan might still begin. A
        // pan that begins swallows the touch whatever cancelsTouchesInView says. A tap reaches the
        // view only as the finger lifts. A vertical drag, refused by shouldBegin, is replayed with
        // its ten moves.
        pan->setDelaysTouchesBegan(true);
        pan->setCancelsTouchesInView(c.cancels);
        pan->setShouldBegin([](const PanGestureRecognizer& p) {
            return std::abs(p.translation().x) > std::abs(p.translation().y);
        });
        view->addGestureRecognizer(pan);
        double start = loop().now();
        // Ten steps over 0.5 s put each move on a later clock time, so a delayed touchBegan lands
        // after start.
        TouchSimulation::drag(root, {100, 100}, c.to, {.steps = 10, .duration = 0.5});
        EXPECT_EQ(view->phases, c.phases);
        if (!c.phases.empty()) {
            EXPECT_GT(view->beganAt, start);  // held back, not lost
        }
        view->removeFromSuperview();
    }
}

TEST_F(GestureRecognizerTest, DisabledRecognizerSeesNothing) {
    int taps = 0;
    auto tap = std::make_shared<TapGestureRecognizer>([&](GestureRecognizer&) { ++taps; });
    // Disabled before it is added, so even a plain tap in the area reaches no action.
    tap->setEnabled(false);
    area->addGestureRecognizer(tap);
    TouchSimulation::tap(root, {10, 10});
    EXPECT_EQ(taps, 0);
}

TEST_F(GestureRecognizerTest, DeepestRecognizerWinsAndCancelsTheOthers) {
    // inner covers the top 100 pt of area, so the drag at y 50 lies in both views. Only the inner
    // pan, the deeper of the two, reports.
    auto inner = add(area, {0, 0, 320, 100}, "inner");
    int innerPans = 0, outerPans = 0;
    auto innerPan =
        std::make_shared<PanGestureRecognizer>([&](GestureRecognizer&) { ++innerPans; });
    auto outerPan =
        std::make_shared<PanGestureRecognizer>([&](GestureRecognizer&) { ++outerPans; });
    inner->addGestureRecognizer(innerPan);
    area->addGestureRecognizer(outerPan);
    TouchSimulation::drag(root, {100, 50}, {200, 50});
    EXPECT_GT(innerPans, 0);
    EXPECT_EQ(outerPans, 0);
}

TEST_F(GestureRecognizerTest, ActionMayRemoveItsOwnRecognizer) {
    int swipes = 0;
    std::shared_ptr<SwipeGestureRecognizer> swipe;
    // The action removes its recognizer and drops the last shared_ptr the test holds, both from
    // within its own call. The second identical drag must then count nothing.
    swipe = std::make_shared<SwipeGestureRecognizer>(
        [&](GestureRecognizer& r) {
            ++swipes;
            area->removeGestureRecognizer(swipe);
            swipe.reset();
            (void)r;
        },
        SwipeLeft);
    area->addGestureRecognizer(swipe);
    TouchSimulation::drag(root, {200, 100}, {100, 100});
    TouchSimulation::drag(root, {200, 100}, {100, 100});
    EXPECT_EQ(swipes, 1);
}
