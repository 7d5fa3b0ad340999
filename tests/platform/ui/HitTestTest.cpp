/*
 * Checks which view a simulated tap lands on and where a touch that no view handles goes. A table
 * of cases each builds a small tree under a fresh root named "root", taps one window point with
 * TouchSimulation::tap and compares the name of the view hit. The cases cover depth, sibling
 * order, hidden and nearly transparent views, disabled interaction, clipping and scroll offset.
 * Further tests cover points outside the root, a root placed below the window origin, and a touch
 * handed up to a superview.
 */
#include <functional>

#include "ControlsTestSupport.h"
#include "ui/ScrollView.h"
#include "ui/TouchSimulation.h"

using namespace ui;

namespace {

// One row of the table: a builder run on a fresh root, the window point to tap, and the name of
// the view that should take it.
struct HitCase {
    std::string name;
    // Builds views under the root; the point is tapped in window coordinates.
    std::function<void(const ViewPtr& root)> build;
    Point point;
    std::string expected;  // name of the view hit; "root" for the root itself
};

}  // namespace

class HitTestTest : public ControlsTest {};

TEST_F(HitTestTest, TouchesLandOnTheDeepestVisibleInteractiveView) {
    const std::vector<HitCase> cases = {
        {"deepest wins",
         [](const ViewPtr& root) {
             auto a = add(root, {0, 0, 100, 100}, "a");
             add(a, {10, 10, 50, 50}, "b");
         },
         {20, 20},
         "b"},
        {"later sibling is in front",
         [](const ViewPtr& root) {
             add(root, {0, 0, 100, 100}, "back");
             add(root, {50, 50, 100, 100}, "front");
         },
         {60, 60},
         "front"},
        {"hidden view is skipped",
         [](const ViewPtr& root) {
             auto a = add(root, {0, 0, 100, 100}, "a");
             add(a, {0, 0, 50, 50}, "b")->setHidden(true);
         },
         {20, 20},
         "a"},
        {"alpha below 0.01 is skipped",
         [](const ViewPtr& root) {
             // 0.005 is below the 0.01 limit that the case name gives, so b is passed over and a,
             // which also covers (20, 20), is hit.
             auto a = add(root, {0, 0, 100, 100}, "a");
             add(a, {0, 0, 50, 50}, "b")->setAlpha(0.005);
         },
         {20, 20},
         "a"},
        {"alpha just visible is hit",
         [](const ViewPtr& root) {
             auto a = add(root, {0, 0, 100, 100}, "a");
             add(a, {0, 0, 50, 50}, "b")->setAlpha(0.02);
         },
         {20, 20},
         "b"},
        {"user interaction off hides the view and its subviews",
         [](const ViewPtr& root) {
             auto a = add(root, {0, 0, 100, 100}, "a");
             auto b = add(a, {0, 0, 80, 80}, "b");
             add(b, {0, 0, 40, 40}, "c");
             // b is disabled after c is added, so the setting must also cover subviews already in
             // place: c, under the tap, is passed over and a is hit.
             b->setUserInteractionEnabled(false);
         },
         {20, 20},
         "a"},
        {"subview outside a clipping parent is not hit",
         [](const ViewPtr& root) {
             auto a = add(root, {0, 0, 100, 100}, "a");
             a->setClipsToBounds(true);
             // b spans 90 to 140 on each axis, so (120, 120) lies in b but outside a's 100-point
             // bounds, which clipping cuts off.
             add(a, {90, 90, 50, 50}, "b");
         },
         {120, 120},
         "root"},
        {"subview outside a non-clipping parent is hit",
         [](const ViewPtr& root) {
             auto a = add(root, {0, 0, 100, 100}, "a");
             add(a, {90, 90, 50, 50}, "b");
         },
         {120, 120},
         "b"},
        {"scrolled content is hit where it shows",
         [](const ViewPtr& root) {
             auto scroll = add<ScrollView>(root, {0, 0, 320, 200}, "scroll");
             scroll->setContentSize({320, 1000});
             add(scroll, {0, 400, 320, 50}, "row");
             // The tap at window y 30 falls on content y 30 + 380 = 410, which is inside the row's
             // 400 to 450.
             scroll->setContentOffset({0, 380});
         },
         {10, 30},
         "row"},
        {"nothing but the root there",
         [](const ViewPtr& root) {
             add(root, {0, 0, 100, 100}, "a");
         },
         {200, 200},
         "root"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own root, so views built for one case cannot catch another case's
        // tap.
        auto root = makeRoot();
        root->setName("root");
        c.build(root);
        auto hit = TouchSimulation::tap(root, c.point);
        // ASSERT rather than EXPECT, because the next line dereferences hit.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->name(), c.expected);
    }
}

TEST_F(HitTestTest, PointOutsideTheRootHitsNothing) {
    auto root = makeRoot();
    EXPECT_EQ(TouchSimulation::tap(root, {400, 10}), nullptr);
    EXPECT_EQ(TouchSimulation::tap(root, {-1, 10}), nullptr);
}

TEST_F(HitTestTest, RootPlacedAwayFromTheWindowOriginTakesWindowCoordinates) {
    // The root starts at y 64. Tap (10, 70) becomes (10, 6) in the root, which is inside a. Tap
    // (10, 170) becomes (10, 106), which is below a but within the root's 416-point height.
    auto root = View::make(Rect(0, 64, 320, 416));
    auto a = add(root, {0, 0, 100, 100}, "a");
    EXPECT_EQ(TouchSimulation::tap(root, {10, 70}), a);
    EXPECT_EQ(TouchSimulation::tap(root, {10, 170}), root);
}

TEST_F(HitTestTest, UnhandledTouchesTravelUpTheResponderChain) {
    // Recorder logs the phases it is sent. Its subview plain overrides neither, so plain's touch
    // is passed up to recorder, while tap still reports plain as the view hit.
    struct Recorder : View {
        using View::View;
        std::vector<std::string> phases;
        void touchBegan(const Touch&) override { phases.push_back("began"); }
        void touchEnded(const Touch&) override { phases.push_back("ended"); }
    };
    auto root = makeRoot();
    auto recorder = add<Recorder>(root, {0, 0, 200, 200});
    auto plain = add(recorder, {0, 0, 50, 50});
    EXPECT_EQ(TouchSimulation::tap(root, {10, 10}), plain);
    EXPECT_EQ(recorder->phases, (std::vector<std::string>{"began", "ended"}));
}
