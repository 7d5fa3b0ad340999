/*
 * RealClock reads the steady clock as seconds and the system clock as wall time. ManualClock keeps
 * a seconds value that only moves forward, and gives wall time as wallStart_ plus the seconds that
 * have passed since the last setWall.
 */
#include "foundation/Clock.h"

namespace foundation {

double RealClock::now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Clock::WallTime RealClock::wallNow() const {
    return std::chrono::system_clock::now();
}

ManualClock::ManualClock(WallTime wallStart) : wallStart_(wallStart) {}

double ManualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

Clock::WallTime ManualClock::wallNow() const {
    std::lock_guard lock(mutex_);
    // Example: setWall at now_ 10, then setNow(12.5), gives wallStart_ + 2.5 s.
    auto offset = std::chrono::duration<double>(now_ - wallOffsetBase_);
    return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(offset);
}

void ManualClock::setNow(double seconds) {
    std::lock_guard lock(mutex_);
    // A smaller value is ignored, so now() never goes back.
    if (seconds > now_) now_ = seconds;
}

void ManualClock::setWall(WallTime wall) {
    std::lock_guard lock(mutex_);
    wallStart_ = wall;
    wallOffsetBase_ = now_;
}

}  // namespace foundation
