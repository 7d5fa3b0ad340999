/*
 * Drives RunLoop on a ManualClock, so loop time moves only when the loop moves it: through
 * advance, settle or runUntil. The tests cover posted tasks, timers, animations, the count of work
 * in flight, and a BackgroundQueue that reports back into the loop. SetUp installs the clock and
 * adopts the test thread as the loop's own, and each test invalidates the repeating timers it
 * scheduled.
 */
#include <gtest/gtest.h>

#include <thread>

#include "foundation/BackgroundQueue.h"
#include "foundation/RunLoop.h"

using namespace foundation;

class RunLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        loop.setClock(clock);
        loop.adoptCurrentThread();
    }
    RunLoop loop;
    std::shared_ptr<ManualClock> clock;
};

TEST_F(RunLoopTest, PostIsAlwaysAsynchronousAndInOrder) {
    std::vector<int> order;
    loop.post([&] {
        order.push_back(1);
        // A task posted from inside a running task runs after that task finishes, yet still within
        // the same runPending call.
        loop.post([&] { order.push_back(3); });
        order.push_back(2);
    });
    EXPECT_TRUE(order.empty());
    loop.runPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, AdvanceFiresTimersAtTheirOwnTimesInOrder) {
    std::vector<std::pair<std::string, double>> fired;
    auto repeating = loop.scheduleTimer(1.0, true, [&] { fired.push_back({"tick", loop.now()}); });
    loop.scheduleTimer(2.5, false, [&] { fired.push_back({"once", loop.now()}); });
    // advance(3.0) fires each timer at its own due time and sets now() to that time: tick at 1,
    // tick at 2, once at 2.5, tick at 3.
    loop.advance(3.0);
    ASSERT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired[0], std::make_pair(std::string("tick"), 1.0));
    EXPECT_EQ(fired[1], std::make_pair(std::string("tick"), 2.0));
    EXPECT_EQ(fired[2], std::make_pair(std::string("once"), 2.5));
    EXPECT_EQ(fired[3], std::make_pair(std::string("tick"), 3.0));
    repeating->invalidate();
    loop.advance(5.0);
    EXPECT_EQ(fired.size(), 4u);
    // The clock still moves after the timer is invalidated, from 3 + 5 to 8, with nothing more
    // fired.
    EXPECT_DOUBLE_EQ(loop.now(), 8.0);
}

TEST_F(RunLoopTest, TimerInvalidatedByItsOwnTaskStops) {
    int count = 0;
    std::shared_ptr<Timer> timer;
    timer = loop.scheduleTimer(1.0, true, [&] {
        // Invalidating from inside its own callback stops any further firing, so advancing to 10
        // gives only the 2 firings.
        if (++count == 2) timer->invalidate();
    });
    loop.advance(10);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(RunLoopTest, FireNowKeepsARepeatingSchedule) {
    int count = 0;
    auto timer = loop.scheduleTimer(1.0, true, [&] { ++count; });
    // fire() runs the task at once but keeps the schedule, so the tick at 1.0 still comes and the
    // count reaches 2.
    timer->fire();
    EXPECT_EQ(count, 1);
    loop.advance(1.0);
    EXPECT_EQ(count, 2);
    timer->invalidate();
}

TEST_F(RunLoopTest, SettleEndsAnimationsButNotTimersDueLater) {
    bool done = false, timerFired = false;
    loop.addAnimation(loop.now() + 0.3, [&] { done = true; });
    auto banner = loop.scheduleTimer(2.0, true, [&] { timerFired = true; });
    // settle moves the clock only to the animation's end at 0.3; the repeating timer due at 2.0
    // neither fires nor keeps settle waiting.
    EXPECT_TRUE(loop.settle());
    EXPECT_TRUE(done);
    EXPECT_FALSE(timerFired);
    EXPECT_DOUBLE_EQ(loop.now(), 0.3);
    banner->invalidate();
}

TEST_F(RunLoopTest, SettleWaitsForWorkInFlightAndReportsWhatIsPending) {
    // beginWork raises the in-flight count, and the worker's endWork lowers it. settle returns
    // true once the count is zero and the posted task has run.
    loop.beginWork();
    std::thread worker([&] {
        loop.post([] {});
        loop.endWork();
    });
    EXPECT_TRUE(loop.settle(5));
    worker.join();

    loop.beginWork();
    std::string pending;
    // With work still open after 0.05 s, settle returns false and writes a description of what is
    // pending into the string.
    EXPECT_FALSE(loop.settle(0.05, &pending));
    EXPECT_NE(pending.find("1 request(s) in flight"), std::string::npos);
    loop.endWork();
}

TEST_F(RunLoopTest, RunUntilMovesTheManualClock) {
    int count = 0;
    auto timer = loop.scheduleTimer(1.0, true, [&] { ++count; });
    // runUntil moves the manual clock from timer to timer until the predicate holds, so the third
    // tick ends it at 3.0. The second call gives up after 5 s of clock time.
    EXPECT_TRUE(loop.runUntil([&] { return count == 3; }, 10));
    EXPECT_DOUBLE_EQ(loop.now(), 3.0);
    EXPECT_FALSE(loop.runUntil([&] { return count == 100; }, 5));
    timer->invalidate();
}

TEST_F(RunLoopTest, BackgroundTasksCountAsWork) {
    BackgroundQueue queue(2, loop);
    int answer = 0;
    // The task runs on a queue thread and posts back to the loop. settle returns true with answer
    // set only if the queued task counted as work until it finished.
    queue.async([&] { loop.post([&] { answer = 42; }); });
    EXPECT_TRUE(loop.settle(5));
    EXPECT_EQ(answer, 42);
}
