#include "ui/ViewTimer.h"

#include <algorithm>
#include <limits>

#include "ui/View.h"

namespace ui {

ViewTimer::ViewTimer(const View& view, double interval, foundation::Task tick)
    : view_(view), interval_(interval), tick_(std::move(tick)) {}

ViewTimer::~ViewTimer() {
    unschedule();
}

void ViewTimer::start() {
    unschedule();
    running_ = true;
    left_ = interval_;
    if (view_.window()) schedule(left_);
}

void ViewTimer::stop() {
    unschedule();
    running_ = false;
}

bool ViewTimer::isTicking() const {
    return timer_ && timer_->isValid();
}

double ViewTimer::nextTick() const {
    return isTicking() ? timer_->fireTime() : std::numeric_limits<double>::infinity();
}

void ViewTimer::windowChanged() {
    if (!running_) return;
    bool inWindow = view_.window() != nullptr;
    if (inWindow && !isTicking()) {
        schedule(left_);
    } else if (!inWindow && isTicking()) {
        left_ = std::max(0.0, timer_->fireTime() - foundation::RunLoop::main().now());
        unschedule();
    }
}

void ViewTimer::schedule(double first) {
    auto& loop = foundation::RunLoop::main();
    // The loop's timers hold no view: the timer is invalidated before its view goes.
    if (first == interval_) {
        timer_ = loop.scheduleTimer(interval_, true, [this] { fire(); });
        return;
    }
    // The rest of an interval cut short, then whole intervals again.
    timer_ = loop.scheduleTimer(first, false, [this] {
        timer_ = foundation::RunLoop::main().scheduleTimer(interval_, true, [this] { fire(); });
        fire();
    });
}

void ViewTimer::fire() {
    left_ = interval_;
    // Held through the tick, which may drop the view's last other owner.
    auto keep = view_.weak_from_this().lock();
    if (!keep) return;
    auto tick = tick_;
    if (tick) tick();
}

void ViewTimer::unschedule() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

}  // namespace ui
