#include "core/account/CodeCountdown.h"

#include "foundation/Log.h"

void CodeCountdown::step(foundation::Task tick) {
    if (!timer_) {
        foundation::log("countdown starts");
        if (display_.started) display_.started();
        leaseTime_ = kStart;
        timer_ = foundation::RunLoop::main().scheduleTimer(1.0, true, std::move(tick));
        // The step at the press goes through the timer, and this call takes one more.
        timer_->fire();
    }
    if (display_.count) display_.count(leaseTime_);
    --leaseTime_;
    if (leaseTime_ <= 0) {
        stop();
        if (display_.finished) display_.finished();
    }
}

void CodeCountdown::stop() {
    if (!timer_) return;
    timer_->invalidate();
    timer_.reset();
}
