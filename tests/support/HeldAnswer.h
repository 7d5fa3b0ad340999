#pragma once

#include <atomic>
#include <functional>
#include <future>

// A gateway answer held back until the test lets it go, so that answers can arrive out of
// order, or a request can still run while the member taps, without waiting on the clock. Let
// go at the latest when it goes, before the fake gateway stops. The gateway's handler waits
// through `waiter()`, which keeps what it waits on alive however late the request reaches the
// gateway.
class HeldAnswer {
public:
    HeldAnswer() : future_(promise_.get_future().share()) {}
    ~HeldAnswer() { release(); }
    HeldAnswer(const HeldAnswer&) = delete;
    HeldAnswer& operator=(const HeldAnswer&) = delete;

    void release() {
        if (!released_.exchange(true)) promise_.set_value();
    }
    // For the gateway's handler, on the gateway's thread: waits until the test lets it go.
    std::function<void()> waiter() const {
        return [future = future_] { future.wait(); };
    }
    // The same, for a handler that the test outlives.
    void wait() const { future_.wait(); }

private:
    std::promise<void> promise_;
    std::shared_future<void> future_;
    std::atomic<bool> released_{false};
};
