#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "WindowWaitStandIn.h"
#include "foundation/LoopSource.h"
#include "foundation/RunLoop.h"

using namespace foundation;

namespace {

// A pipe the loop waits on: the test writes a byte from another thread; the source reads it
// when the loop hands it the readiness, and counts it as the work it waited for.
class PipeSource : public LoopSource {
public:
    PipeSource() {
        if (pipe(fds_) != 0) ADD_FAILURE() << "no pipe";
    }
    ~PipeSource() override {
        close(fds_[0]);
        close(fds_[1]);
    }

    void write() {
        char byte = 'x';
        EXPECT_EQ(::write(fds_[1], &byte, 1), 1);
    }

    double prepare(std::vector<pollfd>& watched) override {
        watched.push_back({fds_[0], POLLIN, 0});
        return dueIn;
    }

    void dispatch(std::span<const pollfd> watched) override {
        ASSERT_EQ(watched.size(), 1u);
        if (!(watched[0].revents & POLLIN)) return;
        char byte;
        EXPECT_EQ(::read(fds_[0], &byte, 1), 1);
        ++bytesRead;
        if (onRead) onRead();
    }

    int bytesRead = 0;
    std::function<void()> onRead;
    double dueIn = std::numeric_limits<double>::infinity();  // when it wants to be asked again

private:
    int fds_[2] = {-1, -1};
};

class RunLoopSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.setClock(std::make_shared<ManualClock>());
        loop.adoptCurrentThread();
    }
    RunLoop loop;
};

}  // namespace

TEST_F(RunLoopSourceTest, SettlingWakesOnASourcesDescriptor) {
    PipeSource source;
    loop.addSource(source);
    source.onRead = [&] { loop.endWork(); };
    loop.beginWork();
    std::thread writer([&] { source.write(); });
    // Only the readiness the wait found reaches the source, so the byte is read because the
    // loop waited on the pipe.
    EXPECT_TRUE(loop.settle(10));
    writer.join();
    EXPECT_EQ(source.bytesRead, 1);
    loop.removeSource(source);
}

// The HTTP client goes when its last completion destroys it: the source it was must not be
// handed what that wait found.
TEST_F(RunLoopSourceTest, ASourceRemovedByAnotherInTheSameWaitIsLeftAlone) {
    auto first = std::make_unique<PipeSource>();
    auto second = std::make_unique<PipeSource>();
    loop.addSource(*first);
    loop.addSource(*second);
    first->write();
    second->write();
    bool removed = false;
    auto removeTheOther = [&](std::unique_ptr<PipeSource>& other) {
        if (removed) return;
        removed = true;
        loop.removeSource(*other);
        other.reset();
        loop.endWork();
    };
    first->onRead = [&] { removeTheOther(second); };
    second->onRead = [&] { removeTheOther(first); };
    loop.beginWork();
    EXPECT_TRUE(loop.settle(10));
    ASSERT_TRUE(removed);
    PipeSource& left = first ? *first : *second;
    EXPECT_EQ(left.bytesRead, 1);
    loop.removeSource(left);
}

// A window's idle hook sleeps on the window's own events. While it does, the loop has the
// sources' descriptors watched, and their readiness ends that sleep through the wake hook.
TEST_F(RunLoopSourceTest, ADescriptorWakesAnIdleHookThroughTheWakeHook) {
    PipeSource source;
    loop.addSource(source);
    source.onRead = [&] { loop.quit(); };
    testsupport::WindowWaitStandIn window(loop);
    std::thread writer([&] {
        window.waitUntilAsleep();
        source.write();
    });
    loop.run();
    writer.join();
    loop.removeSource(source);

    EXPECT_EQ(source.bytesRead, 1);
    EXPECT_GE(window.waits(), 1);
    EXPECT_EQ(window.waitsEndedByTheGuard(), 0);
}

// The window sleeps once for all there is to wait for: it is offered the time to whatever is due
// first, a timer or a source, however far (no second-by-second polling), and nothing at all
// when nothing is due; a descriptor or a post ends the sleep sooner.
TEST_F(RunLoopSourceTest, TheIdleHookSleepsUntilTheFirstThingDue) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double timerIn;   // kNever: no timer
        double sourceIn;  // kNever: no source, or one with no deadline of its own
        double offered;
    };
    const Case cases[] = {
        {"nothing due", kNever, kNever, kNever},
        {"a timer in half a minute", 30, kNever, 30},
        {"a source wanting a look in 2.5 s before a timer", 30, 2.5, 2.5},
        {"a timer before the source's deadline", 4, 90, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PipeSource source;
        source.dueIn = c.sourceIn;
        loop.addSource(source);
        auto timer = c.timerIn < kNever ? loop.scheduleTimer(c.timerIn, false, [] {}) : nullptr;
        {
            testsupport::WindowWaitStandIn window(loop);
            std::thread poster([&] {
                window.waitUntilAsleep();
                loop.post([&] { loop.quit(); });
            });
            loop.run();
            poster.join();
            ASSERT_FALSE(window.offered().empty());
            EXPECT_EQ(window.offered().front(), c.offered);
            EXPECT_EQ(window.waitsEndedByTheGuard(), 0);
        }
        if (timer) timer->invalidate();
        loop.removeSource(source);
    }
}
