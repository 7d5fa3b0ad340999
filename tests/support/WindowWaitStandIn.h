#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "LongerThanAnyRequest.h"
#include "foundation/RunLoop.h"

namespace testsupport {

// Plays a window's event wait on a run loop: its idle hook sleeps until the loop's wake hook is
// called, as SDL's wait sleeps until an event comes, so whatever the loop must notice meanwhile
// has to wake it. It sleeps past the time the loop offers, as a window whose events never come
// would if it ignored it; tests read what was offered. The limit only guards the test: a wait that
// reaches it is counted, and tests expect none.
class WindowWaitStandIn {
public:
    explicit WindowWaitStandIn(foundation::RunLoop& loop) : loop_(loop) {
        loop.setWakeHook([state = state_] {
            std::lock_guard lock(state->mutex);
            state->wake = true;
            state->changed.notify_all();
        });
        loop.setIdleHook([state = state_](double maxWait) {
            std::unique_lock lock(state->mutex);
            ++state->waits;
            state->offered.push_back(maxWait);
            state->changed.notify_all();
            if (!state->changed.wait_for(lock, std::chrono::duration<double>(kLongerThanAnyRequest),
                                         [&] { return state->wake; })) {
                ++state->waitsEndedByTheGuard;
            }
            state->wake = false;
            return 0.0;
        });
    }
    ~WindowWaitStandIn() {
        loop_.setIdleHook(nullptr);
        loop_.setWakeHook(nullptr);
    }
    WindowWaitStandIn(const WindowWaitStandIn&) = delete;
    WindowWaitStandIn& operator=(const WindowWaitStandIn&) = delete;

    // For another thread: returns once the loop sleeps in the hook.
    void waitUntilAsleep() {
        std::unique_lock lock(state_->mutex);
        state_->changed.wait(lock, [&] { return state_->waits > 0; });
    }
    int waits() const {
        std::lock_guard lock(state_->mutex);
        return state_->waits;
    }
    // The longest sleep the loop allowed each wait (infinity: nothing was due).
    std::vector<double> offered() const {
        std::lock_guard lock(state_->mutex);
        return state_->offered;
    }
    int waitsEndedByTheGuard() const {
        std::lock_guard lock(state_->mutex);
        return state_->waitsEndedByTheGuard;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        bool wake = false;
        int waits = 0;
        int waitsEndedByTheGuard = 0;
        std::vector<double> offered;
    };
    foundation::RunLoop& loop_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace testsupport
