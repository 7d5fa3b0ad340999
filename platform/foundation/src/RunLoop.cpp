#include "foundation/RunLoop.h"

#include <chrono>
#include <limits>
#include <sstream>

namespace foundation {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    loop_.removeTimer(*this);
    task_ = nullptr;
}

void Timer::fire() {
    if (!valid_) return;
    auto keep = shared_from_this();
    Task task = task_;
    if (!repeats_) invalidate();
    if (task) task();
}

RunLoop::RunLoop() : clock_(std::make_shared<RealClock>()) {}

RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

Clock& RunLoop::clock() const {
    std::lock_guard lock(mutex_);
    return *clock_;
}

std::shared_ptr<Clock> RunLoop::sharedClock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

void RunLoop::adoptCurrentThread() {
    std::lock_guard lock(mutex_);
    mainThread_ = std::this_thread::get_id();
    mainThreadSet_ = true;
}

bool RunLoop::isMainThread() const {
    std::lock_guard lock(mutex_);
    return !mainThreadSet_ || mainThread_ == std::this_thread::get_id();
}

void RunLoop::post(Task task) {
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        hook = wakeHook_;
    }
    wake_.notify_all();
    if (hook) (*hook)();
}

void RunLoop::postAfter(double delay, Task task) {
    scheduleTimer(delay, false, std::move(task));
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, Task task) {
    auto timer = std::shared_ptr<Timer>(new Timer(*this, interval, repeats, std::move(task)));
    timer->fireTime_ = now() + (interval > 0 ? interval : 0);
    insertTimer(timer);
    return timer;
}

void RunLoop::insertTimer(const std::shared_ptr<Timer>& timer) {
    timer->key_ = nextKey_++;
    timers_.emplace(std::make_pair(timer->fireTime_, timer->key_), timer);
}

void RunLoop::removeTimer(Timer& timer) {
    timers_.erase(std::make_pair(timer.fireTime_, timer.key_));
}

uint64_t RunLoop::addAnimation(double endTime, Task completion) {
    uint64_t id = nextKey_++;
    animations_.emplace(id, std::make_pair(endTime, std::move(completion)));
    return id;
}

void RunLoop::cancelAnimation(uint64_t id) { animations_.erase(id); }

bool RunLoop::hasRunningAnimations() const { return !animations_.empty(); }

void RunLoop::beginWork() {
    std::lock_guard lock(mutex_);
    ++work_;
}

void RunLoop::endWork() {
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(mutex_);
        --work_;
        ++workEnded_;
        hook = wakeHook_;
    }
    wake_.notify_all();
    if (hook) (*hook)();
}

int RunLoop::workInFlight() const {
    std::lock_guard lock(mutex_);
    return work_;
}

bool RunLoop::runQueuedTasks() {
    std::vector<Task> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        if (task) task();
    }
    return !batch.empty();
}

double RunLoop::nextAnimationEnd() const {
    double next = kForever;
    for (const auto& [id, entry] : animations_) next = std::min(next, entry.first);
    return next;
}

double RunLoop::nextDeadline() const {
    double next = nextAnimationEnd();
    if (!timers_.empty()) next = std::min(next, timers_.begin()->first.first);
    return next;
}

// Fires, one at a time in time order, every timer and animation end due at or before `upTo`,
// moving a manual clock to each one's own time and running the tasks each posts.
bool RunLoop::fireDue(double upTo) {
    bool any = false;
    for (;;) {
        double next = nextDeadline();
        if (next > upTo) break;
        any = true;
        if (clock().isManual()) static_cast<ManualClock&>(clock()).setNow(next);
        double animationEnd = nextAnimationEnd();
        if (animationEnd <= next) {
            for (auto it = animations_.begin(); it != animations_.end(); ++it) {
                if (it->second.first == animationEnd) {
                    Task completion = std::move(it->second.second);
                    animations_.erase(it);
                    if (completion) completion();
                    break;
                }
            }
        } else {
            auto it = timers_.begin();
            auto timer = it->second;
            timers_.erase(it);
            if (timer->repeats_ && timer->valid_) {
                double interval = timer->interval_ > 0 ? timer->interval_ : 1e-3;
                timer->fireTime_ = std::max(timer->fireTime_ + interval, next);
                insertTimer(timer);
            } else {
                timer->valid_ = false;
            }
            Task task = timer->task_;
            if (!timer->repeats_) timer->task_ = nullptr;
            if (task) task();
        }
        runQueuedTasks();
    }
    return any;
}

bool RunLoop::runPending() {
    adoptCurrentThread();
    bool any = runQueuedTasks();
    any = fireDue(now()) || any;
    while (runQueuedTasks()) any = true;
    return any;
}

void RunLoop::advance(double seconds) {
    adoptCurrentThread();
    double target = now() + seconds;
    if (clock().isManual()) {
        runQueuedTasks();
        fireDue(target);
        static_cast<ManualClock&>(clock()).setNow(target);
        runQueuedTasks();
        return;
    }
    while (now() < target) {
        runPending();
        waitForWork(std::min(target, nextDeadline()) - now());
    }
    runPending();
}

bool RunLoop::idleNow() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty() && work_ == 0;
}

bool RunLoop::waitForWork(double realSeconds) {
    if (realSeconds <= 0) return true;
    std::unique_lock lock(mutex_);
    if (!tasks_.empty() || quit_) return true;
    auto limit = std::chrono::duration<double>(std::min(realSeconds, 3600.0));
    // Work ending wakes the wait too: settling may be waiting only for that.
    uint64_t ended = workEnded_;
    return wake_.wait_for(lock, limit,
                          [this, ended] { return !tasks_.empty() || quit_ || workEnded_ != ended; });
}

bool RunLoop::settle(double limitSeconds, std::string* pending) {
    // Timers due later do not count: a repeating banner timer would never let it end.
    bool settled = runUntilDone([this] { return !hasRunningAnimations() && idleNow(); },
                                limitSeconds, ClockJump::ToAnimationEnds);
    if (pending) *pending = settled ? std::string() : describePending();
    return settled;
}

bool RunLoop::runUntil(const std::function<bool()>& condition, double limitSeconds) {
    return runUntilDone(condition, limitSeconds, ClockJump::ToAnyDeadline);
}

bool RunLoop::runUntilDone(const std::function<bool()>& done, double limitSeconds, ClockJump jump) {
    adoptCurrentThread();
    using Steady = std::chrono::steady_clock;
    auto realDeadline = Steady::now() + std::chrono::duration<double>(limitSeconds);
    double clockLimit = now() + limitSeconds;
    for (;;) {
        runPending();
        if (done()) return true;
        if (Steady::now() >= realDeadline) return false;
        if (clock().isManual() && idleNow()) {
            // Nothing will come by itself: move the manual clock to what is due next.
            double next = jump == ClockJump::ToAnimationEnds ? nextAnimationEnd() : nextDeadline();
            if (next > clockLimit) return false;
            fireDue(next);
            continue;
        }
        double wait = std::chrono::duration<double>(realDeadline - Steady::now()).count();
        if (!clock().isManual()) wait = std::min(wait, std::max(0.0, nextDeadline() - now()));
        waitForWork(std::min(wait, 0.05));
    }
}

void RunLoop::run() {
    adoptCurrentThread();
    {
        std::lock_guard lock(mutex_);
        quit_ = false;
    }
    for (;;) {
        runPending();
        {
            std::lock_guard lock(mutex_);
            if (quit_) return;
        }
        double wait = std::max(0.0, nextDeadline() - now());
        if (idleHook_) {
            // The hook sleeps until its own events or the next deadline: a still window wakes
            // for nothing (the wake hook ends its sleep when another thread posts).
            wait = idleHook_(wait);
            runPending();
        }
        waitForWork(std::min(wait, 1.0));
    }
}

void RunLoop::quit() {
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        hook = wakeHook_;
    }
    wake_.notify_all();
    if (hook) (*hook)();
}

void RunLoop::setIdleHook(std::function<double(double)> hook) { idleHook_ = std::move(hook); }

void RunLoop::setWakeHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    wakeHook_ = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
}

std::string RunLoop::describePending() const {
    std::ostringstream out;
    size_t tasks;
    int work;
    {
        std::lock_guard lock(mutex_);
        tasks = tasks_.size();
        work = work_;
    }
    out << tasks << " task(s) queued, " << work << " request(s) in flight, " << animations_.size()
        << " animation(s) running, " << timers_.size() << " timer(s) scheduled";
    return out.str();
}

}  // namespace foundation
