#pragma once

#include <atomic>
#include <chrono>
#include <mutex>

namespace foundation {

// Time as the app sees it. Monotonic seconds drive timers and animations; wall time gives
// dates and "today". The program uses RealClock; tests use ManualClock and advance it through
// the run loop, so no test ever waits on wall time.
class Clock {
public:
    using WallTime = std::chrono::system_clock::time_point;
    virtual ~Clock() = default;
    virtual double now() const = 0;  // monotonic seconds
    virtual WallTime wallNow() const = 0;
    virtual bool isManual() const { return false; }
};

class RealClock final : public Clock {
public:
    double now() const override;
    WallTime wallNow() const override;
};

// A clock that moves only when told. Wall time moves with it.
class ManualClock final : public Clock {
public:
    explicit ManualClock(WallTime wallStart = std::chrono::system_clock::now());
    double now() const override;
    WallTime wallNow() const override;
    bool isManual() const override { return true; }

    // Only the run loop should move the clock, so that timers fire at their own times.
    void setNow(double seconds);
    void setWall(WallTime wall);

private:
    mutable std::mutex mutex_;
    double now_ = 0;
    WallTime wallStart_;
    double wallOffsetBase_ = 0;
};

}  // namespace foundation
