/*
 * Drives a 320 by 480 scroll view under a plain root with simulated touches and the test run
 * loop's clock, then checks offsets, bounds, recorded animations and the order of delegate calls.
 * SetUp makes the root, adds the scroll view named "scroll" and hooks up the recording delegate,
 * and TearDown unhooks it again before the base teardown. The delegate keeps each call's name
 * together with the loop time it arrived at, so tests can check both order and timing. A test that
 * swaps in its own delegate puts the recording one back before it ends.
 */
#include "ControlsTestSupport.h"
#include "ui/Button.h"
#include "ui/PageControl.h"
#include "ui/ScrollView.h"
#include "ui/TouchSimulation.h"

using namespace ui;

namespace {

// Keeps calls and times in step: the entry at index i of times is the loop time of the call at
// index i.
struct RecordingScrollDelegate : ScrollViewDelegate, ScopedDelegate {
    std::vector<std::string> calls;
    std::vector<double> times;
    void record(const std::string& call) {
        // A call is skipped only when it is didScroll and the last entry is also didScroll, so a
        // run of scroll callbacks collapses into one entry stamped with the time of its first
        // call. For example, willBeginDragging, didScroll, didScroll, didEndDragging is recorded
        // as three entries.
        if (calls.empty() || calls.back() != call || call != "didScroll") {
            calls.push_back(call);
            times.push_back(foundation::RunLoop::main().now());
        }
    }
    void didScroll(ScrollView&) override { record("didScroll"); }
    void willBeginDragging(ScrollView&) override { record("willBeginDragging"); }
    // The decelerate flag becomes part of the name, so tests can compare a single list of strings.
    void didEndDragging(ScrollView&, bool decelerate) override {
        record(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void didEndDecelerating(ScrollView&) override { record("didEndDecelerating"); }
    void didEndScrollingAnimation(ScrollView&) override { record("didEndScrollingAnimation"); }
};

}  // namespace

class ScrollViewTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        root = makeRoot();
        scroll = add<ScrollView>(root, {0, 0, 320, 480}, "scroll");
        scroll->setDelegate(&delegate);
    }
    void TearDown() override {
        // Clears the pointer to the member delegate so the scroll view no longer refers to it
        // during the rest of the teardown.
        scroll->setDelegate(nullptr);
        ControlsTest::TearDown();
    }
    ViewPtr root;
    ScrollViewPtr scroll;
    RecordingScrollDelegate delegate;
};

// Content is 1000 high in a 480 high view, so the offset runs from 0 to 520 (or down to minus the
// top inset). "past the end" moves the finger 650 pt and, once settled, stops at 520. Content as
// wide as the view leaves x fixed, so sideways and diagonal movement change y only.
TEST_F(ScrollViewTest, DragMovesTheOffsetWithinTheContent) {
    struct Case {
        std::string name;
        Point start;
        Point from, to;
        EdgeInsets inset;
        Point expected;
    };
    const std::vector<Case> cases = {
        {"up by 100", {0, 0}, {160, 300}, {160, 200}, {}, {0, 100}},
        {"down at the top stays", {0, 0}, {160, 100}, {160, 200}, {}, {0, 0}},
        {"past the end stops there", {0, 0}, {160, 450}, {160, -200}, {}, {0, 520}},
        {"sideways does not move a vertical list", {0, 100}, {100, 300}, {250, 300}, {}, {0, 100}},
        {"down into the top inset", {0, 0}, {160, 100}, {160, 200}, {64, 0, 0, 0}, {0, -64}},
        {"diagonal moves only along the content", {0, 0}, {100, 300}, {130, 200}, {}, {0, 100}},
    };
    scroll->setContentSize({320, 1000});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one scroll view, so each sets its inset before its start offset. The
        // start is then held within that case's limits.
        scroll->setContentInset(c.inset);
        scroll->setContentOffset(c.start);
        TouchSimulation::drag(root, c.from, c.to);
        // Lets any bounce or glide finish, so the final resting offset is what gets checked.
        loop().settle();
        EXPECT_EQ(scroll->contentOffset(), c.expected);
        // The offset and the bounds origin are one value, so both must agree.
        EXPECT_EQ(scroll->bounds().origin, c.expected);
    }
}

TEST_F(ScrollViewTest, DelegateHearsADragInOrder) {
    scroll->setContentSize({320, 1000});
    TouchSimulation::drag(root, {160, 300}, {160, 200});
    // The several didScroll calls made while the finger moves show up here as a single entry.
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"willBeginDragging", "didScroll", "didEndDragging"}));
    EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollViewTest, FlickGlidesOnAndEndsDecelerating) {
    scroll->setContentSize({320, 2000});
    double released = 0;
    // The released time is taken right after the drag returns, which is when the glide begins.
    TouchSimulation::drag(root, {160, 400}, {160, 300}, {.release = DragRelease::Fling});
    released = loop().now();
    EXPECT_TRUE(scroll->isDecelerating());
    double afterDrag = scroll->contentOffset().y;
    // The finger moved 100 pt, and the fling carries the model value further at once, while the
    // glide only plays out on screen.
    EXPECT_GT(afterDrag, 100);  // the model value is already where the glide ends
    loop().advance(0.29);
    // At 0.29 s the glide is still running, and by 0.31 s it has ended, so it lasts 0.3 s; the
    // stamped time proves this to within 1e-9.
    EXPECT_NE(delegate.calls.back(), "didEndDecelerating");
    loop().advance(0.02);
    EXPECT_EQ(delegate.calls.back(), "didEndDecelerating");
    EXPECT_NEAR(delegate.times.back(), released + 0.3, 1e-9);
    EXPECT_FALSE(scroll->isDecelerating());
}

// Content 960 wide in a 320 wide frame gives three pages, at x offsets 0, 320 and 640. A held
// release turns the page only past half a page (160 pt): -100 springs back, -200 turns. A fling
// turns a page even on a short drag, but never more than one, and never past page 0 or page 2.
TEST_F(ScrollViewTest, PagingSnapsToAPage) {
    struct Case {
        std::string name;
        double startPage;
        double dragBy;  // finger movement; negative is to the left
        DragRelease release;
        double expectedPage;
    };
    const std::vector<Case> cases = {
        {"short drag springs back", 0, -100, DragRelease::Hold, 0},
        {"past half turns the page", 0, -200, DragRelease::Hold, 1},
        {"short flick turns the page", 0, -80, DragRelease::Fling, 1},
        {"flick back", 1, 80, DragRelease::Fling, 0},
        {"long flick turns one page only", 0, -300, DragRelease::Fling, 1},
        {"flick past the last page stays", 2, -100, DragRelease::Fling, 2},
        {"right from the first page stays", 0, 100, DragRelease::Hold, 0},
    };
    scroll->setFrame({0, 0, 320, 200});
    scroll->setPagingEnabled(true);
    scroll->setContentSize({960, 200});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scroll->setContentOffset({c.startPage * 320, 0});
        delegate.calls.clear();
        TouchSimulation::drag(root, {160, 100}, {160 + c.dragBy, 100}, {.release = c.release});
        // The 0.3 s snap runs first, and settle then clears anything left.
        loop().advance(0.3);
        loop().settle();
        EXPECT_EQ(scroll->contentOffset(), (Point{c.expectedPage * 320, 0}));
    }
}

// From page 1, a 120 pt drag to the right is short of half a page, so the view springs back to
// 320. The spring back is reported like a glide: didEndDragging carries decelerate, and
// didEndDecelerating ends it.
TEST_F(ScrollViewTest, PageSnapEndsWithDidEndDecelerating) {
    scroll->setFrame({0, 0, 320, 200});
    scroll->setPagingEnabled(true);
    scroll->setContentSize({960, 0});
    scroll->setContentOffset({320, 0});
    delegate.calls.clear();
    TouchSimulation::drag(root, {100, 100}, {220, 100});
    loop().advance(0.3);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"willBeginDragging", "didScroll",
                                                        "didEndDragging(decelerate)", "didScroll",
                                                        "didEndDecelerating"}));
    EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));
}

TEST_F(ScrollViewTest, ScrollDisabledDoesNotMove) {
    scroll->setContentSize({320, 1000});
    scroll->setScrollEnabled(false);
    TouchSimulation::drag(root, {160, 300}, {160, 100});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    // With scrolling off, the drag reaches no delegate at all, not even willBeginDragging.
    EXPECT_TRUE(delegate.calls.empty());
}

// The button covers y 100 to 200 of the content, so a tap at 150 fires it once. A 20 pt drag that
// starts on it is taken by the scroll view instead, which leaves the button unfired and no longer
// highlighted.
TEST_F(ScrollViewTest, ButtonInsideWorksOnTapButNotOnDrag) {
    scroll->setContentSize({320, 1000});
    auto button = add<Button>(scroll, {0, 100, 320, 100});
    int taps = 0;
    button->addAction(ControlEvent::TouchUpInside, [&](Control&) { ++taps; });
    TouchSimulation::tap(root, {160, 150});
    EXPECT_EQ(taps, 1);
    TouchSimulation::drag(root, {160, 150}, {160, 130});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 20}));
    EXPECT_FALSE(button->isHighlighted());
}

// The pager is exactly as tall as its content, and the outer list is exactly as wide as its
// content. A 100 pt vertical drag therefore moves only the outer list, and a 200 pt leftward drag,
// past half a page, turns only the pager.
TEST_F(ScrollViewTest, PagerInsideAListTakesOnlySidewaysDrags) {
    scroll->setContentSize({320, 1000});
    auto pager = add<ScrollView>(scroll, {0, 0, 320, 200}, "pager");
    pager->setContentSize({960, 200});
    pager->setPagingEnabled(true);
    TouchSimulation::drag(root, {160, 150}, {160, 50});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 100}));
    EXPECT_EQ(pager->contentOffset(), (Point{0, 0}));
    scroll->setContentOffset({0, 0});
    TouchSimulation::drag(root, {300, 100}, {100, 100});
    loop().settle();
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(pager->contentOffset(), (Point{320, 0}));
}

TEST_F(ScrollViewTest, AnimatedOffsetIsRecordedAndEndsOnTheClock) {
    scroll->setContentSize({320, 1000});
    double start = loop().now();
    scroll->setContentOffset({0, 300}, true);
    // The model offset jumps to the target at once; only the recorded bounds animation moves from
    // the old origin to the new one, over 0.3 s from the current loop time.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 300}));
    // The test stops here if no animation was recorded, so front() is never read on an empty list.
    ASSERT_EQ(scroll->animations().size(), 1u);
    const auto& a = scroll->animations().front();
    EXPECT_EQ(a.property, "bounds");
    EXPECT_EQ(std::get<Rect>(a.from), Rect(0, 0, 320, 480));
    EXPECT_EQ(std::get<Rect>(a.to), Rect(0, 300, 320, 480));
    EXPECT_EQ(a.start, start);
    EXPECT_EQ(a.duration, 0.3);
    loop().advance(0.3);
    EXPECT_EQ(delegate.calls.back(), "didEndScrollingAnimation");
}

TEST_F(ScrollViewTest, DragDuringAnAnimationTakesOver) {
    scroll->setContentSize({320, 1000});
    scroll->setContentOffset({0, 300}, true);
    delegate.calls.clear();
    TouchSimulation::drag(root, {160, 300}, {160, 250});
    loop().settle();
    // The drag counts from the model value of 300, not from some point part way through the
    // animation: 300 + 50 = 350. The animation it replaces never reports that it ended.
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 350}));
    EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "didEndScrollingAnimation"),
              0);
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewDoesNotScroll) {
    scroll->setContentSize({320, 100});
    TouchSimulation::drag(root, {160, 300}, {160, 100});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    // Bouncing makes vertical scrolling possible, but the content is shorter than the view, so the
    // largest offset stays at zero.
    scroll->setAlwaysBounceVertical(true);
    EXPECT_TRUE(scroll->canScrollVertically());
    EXPECT_EQ(scroll->maximumContentOffset(), (Point{0, 0}));
}

// Paging across 960 pt gives three pages, with the middle one at x 320 showing.
TEST_F(ScrollViewTest, AnEndlessPagerRecentresAfterEachPageAndItsDotsFollow) {
    // Three pages with the middle one showing, put back in the middle after every turn, as an
    // endless banner does; the dots count the turns.
    struct Banner : ScrollViewDelegate, ScopedDelegate {
        std::shared_ptr<PageControl> dots;
        int index = 0;
        int pages = 5;
        // Called after every turn and after every spring back. An offset left of the middle counts
        // one page back, right of it one page on, and exactly 320 (a spring back) changes nothing.
        void didEndDecelerating(ScrollView& scroll) override {
            double x = scroll.contentOffset().x;
            // Adding pages before the modulo keeps the index from going negative: from 0, (0 + 5 -
            // 1) % 5 gives 4.
            if (x < 320) index = (index + pages - 1) % pages;
            if (x > 320) index = (index + 1) % pages;
            // Re-centring without animation leaves the middle page showing with a copy on each
            // side, ready for the next turn.
            scroll.setContentOffset({320, 0});
            dots->setCurrentPage(index);
        }
    } banner;
    banner.dots = add<PageControl>(root, {0, 180, 320, 20});
    banner.dots->setNumberOfPages(5);
    scroll->setFrame({0, 0, 320, 200});
    scroll->setPagingEnabled(true);
    scroll->setContentSize({960, 0});
    scroll->setContentOffset({320, 0});
    scroll->setDelegate(&banner);

    struct Step {
        double dragBy;
        DragRelease release;
        int page;
    };
    // The fifth step flings back from index 0 and wraps round to 4. The last is a 50 pt held drag
    // that springs back and leaves the index where it was.
    for (const auto& step : std::vector<Step>{{-200, DragRelease::Hold, 1},
                                              {-60, DragRelease::Fling, 2},
                                              {200, DragRelease::Hold, 1},
                                              {100, DragRelease::Fling, 0},
                                              {120, DragRelease::Fling, 4},
                                              {-50, DragRelease::Hold, 4}}) {
        TouchSimulation::drag(root, {160, 100}, {160 + step.dragBy, 100},
                              {.steps = 5, .duration = 0.1, .release = step.release});
        loop().settle();
        EXPECT_EQ(banner.dots->currentPage(), step.page);
        EXPECT_EQ(scroll->contentOffset(), (Point{320, 0}));
        // Nothing still heads for the page the turn ended on.
        for (const auto& a : scroll->animations()) {
            // The re-centring must leave no bounds animation still running toward the old page.
            EXPECT_FALSE(a.property == "bounds" && loop().now() < a.start + a.duration);
        }
    }

    // Moving on by code, as the banner's timer does: jump back a page, then slide in.
    scroll->setContentOffset({0, 0});
    scroll->setContentOffset({320, 0}, true);
    ASSERT_FALSE(scroll->animations().empty());
    // The animation starts from the origin the jump left behind (0,0), not from where the view
    // stood before the jump.
    EXPECT_EQ(std::get<Rect>(scroll->animations().back().from).origin, (Point{0, 0}));
    // The banner is a local that goes away when the test body ends, so the scroll view is pointed
    // back at the fixture's delegate first.
    scroll->setDelegate(&delegate);
}

// A drag on a list that is still gliding to 600 starts from that model value (600 + 50 = 650) and
// removes the glide it replaces.
TEST_F(ScrollViewTest, AFingerOnAGlidingListShowsWhereTheModelIs) {
    scroll->setContentSize({320, 2000});
    scroll->setContentOffset({0, 600}, true);
    TouchSimulation::drag(root, {160, 300}, {160, 250});
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 650}));
    for (const auto& a : scroll->animations()) {
        EXPECT_NE(std::get<Rect>(a.to).origin, (Point{0, 600})) << "the superseded glide";
    }
}
