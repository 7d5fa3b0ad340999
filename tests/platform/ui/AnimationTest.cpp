/*
 * Checks View::animate. Changes made inside the block are recorded as PropertyAnimation entries
 * from the old to the new value, with the start time and the duration. The completion runs when
 * the loop clock reaches duration plus delay, and changes made outside a block record nothing.
 */
#include "ControlsTestSupport.h"

using namespace ui;

class AnimationTest : public ControlsTest {};

TEST_F(AnimationTest, ChangesAreRecordedFromTheOldToTheNewValue) {
    struct Case {
        std::string property;
        std::function<void(View&)> change;
        PropertyAnimation::Value from, to;
    };
    // Each case starts from a 100 by 50 view at the origin with alpha 1 and a clear background.
    // setBoundsOrigin is recorded under "bounds".
    const std::vector<Case> cases = {
        {"frame",
         [](View& v) {
             v.setFrame({10, 20, 100, 50});
         },
         Rect(0, 0, 100, 50), Rect(10, 20, 100, 50)},
        {"alpha", [](View& v) { v.setAlpha(0.25); }, 1.0, 0.25},
        {"backgroundColor", [](View& v) { v.setBackgroundColor(Color::white()); }, Color::clear(),
         Color::white()},
        {"bounds",
         [](View& v) {
             v.setBoundsOrigin({0, 40});
         },
         Rect(0, 0, 100, 50), Rect(0, 40, 100, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property);
        auto view = View::make(Rect(0, 0, 100, 50));
        double start = loop().now();
        View::animate(0.4, [&] { c.change(*view); });
        ASSERT_EQ(view->animations().size(), 1u);
        const auto& a = view->animations().front();
        EXPECT_EQ(a.property, c.property);
        EXPECT_EQ(a.from, c.from);
        EXPECT_EQ(a.to, c.to);
        EXPECT_EQ(a.start, start);
        EXPECT_EQ(a.duration, 0.4);
        // Moves the clock to the end of this animation before the next case starts.
        loop().advance(0.4);
    }
}

TEST_F(AnimationTest, CompletionRunsWhenTheClockReachesTheEnd) {
    struct Case {
        double duration, delay;
    };
    for (const auto& c : std::vector<Case>{{0.3, 0}, {0.2, 0.5}, {0, 0}}) {
        SCOPED_TRACE(c.duration);
        auto view = View::make(Rect(0, 0, 10, 10));
        std::vector<double> finished;
        double start = loop().now();
        View::animate(
            c.duration, [&] { view->setAlpha(0); },
            [&](bool done) {
                EXPECT_TRUE(done);
                finished.push_back(loop().now());
            },
            c.delay);
        EXPECT_EQ(view->alpha(), 0);  // the model value changes at once
        EXPECT_TRUE(finished.empty());
        // For 0.2 s after a 0.5 s delay, the completion is due at 0.7 s. The clock is stopped 0.01
        // s short to see that it has not run yet, then moved on. A zero-length animation skips
        // that early check.
        double end = c.duration + c.delay;
        if (end > 0) {
            loop().advance(end - 0.01);
            EXPECT_TRUE(finished.empty());
        }
        loop().advance(0.01);
        // Runs the work queued by the advance before the completions are counted.
        loop().runPending();
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_NEAR(finished.front(), start + end, 1e-9);
    }
}

TEST_F(AnimationTest, ChangesOutsideAnAnimationAreNotRecorded) {
    auto view = View::make(Rect(0, 0, 10, 10));
    view->setFrame({5, 5, 10, 10});
    view->setAlpha(0.5);
    EXPECT_TRUE(view->animations().empty());
}
