#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "foundation/RunLoop.h"

// A window that sleeps on its own events learns through the wake hook that the loop has work.
TEST(RunLoopWakeHook, IsCalledWhenAnyThreadPostsEndsWorkOrQuits) {
    foundation::RunLoop loop;
    loop.setClock(std::make_shared<foundation::ManualClock>());
    loop.adoptCurrentThread();
    std::atomic<int> wakes{0};
    loop.setWakeHook([&wakes] { ++wakes; });

    std::thread([&loop] { loop.post([] {}); }).join();
    EXPECT_EQ(wakes, 1);
    loop.beginWork();
    EXPECT_EQ(wakes, 1) << "starting work needs nobody woken";
    std::thread([&loop] { loop.endWork(); }).join();
    EXPECT_EQ(wakes, 2);
    loop.quit();
    EXPECT_EQ(wakes, 3);

    loop.setWakeHook(nullptr);
    loop.post([] {});
    EXPECT_EQ(wakes, 3);
    loop.runPending();
}
