/*
 * Runs one thread's queued tasks, timers, animation ends and descriptor sources, and sleeps
 * between them in ppoll on an eventfd that other threads write to wake it. post, endWork and quit
 * change state under mutex_ and write the eventfd only when the loop has said it is sleeping, so a
 * loop that is awake costs a waker no write. Timers sit in a map ordered by fire time and then by
 * key, and fireDue takes due timers and animation ends one at a time, moving a manual clock to
 * each. run, advance, runUntil and settle adopt the calling thread, then alternate runPending with
 * waitForWork.
 */
#include "foundation/RunLoop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "DescriptorWatcher.h"

namespace foundation {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}

// valid_ makes a second call do nothing. The map entry is found by the fire time and key it was
// inserted with, and dropping the task frees what it captured.
void Timer::invalidate() {
    if (!valid_) return;
    valid_ = false;
    loop_.removeTimer(*this);
    task_ = nullptr;
}

// keep holds the timer alive through invalidate and the task, either of which may drop its last
// other owner. The task is copied first because invalidate clears task_ on a one-shot timer.
void Timer::fire() {
    if (!valid_) return;
    auto keep = shared_from_this();
    Task task = task_;
    if (!repeats_) invalidate();
    if (task) task();
}

// The eventfd is nonblocking, so draining it in waitForWork stops when it reads empty. A failed
// eventfd leaves wakeFd_ negative, which the destructor tests.
RunLoop::RunLoop()
    : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), clock_(std::make_shared<RealClock>()) {}

RunLoop::~RunLoop() {
    watcher_.reset();
    if (wakeFd_ >= 0) close(wakeFd_);
}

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

void RunLoop::adoptCurrentThread() {
    std::lock_guard lock(mutex_);
    mainThread_ = std::this_thread::get_id();
    mainThreadSet_ = true;
}

bool RunLoop::isMainThread() const {
    std::lock_guard lock(mutex_);
    return !mainThreadSet_ || mainThread_ == std::this_thread::get_id();
}

// sleeping_ is read and cleared under the lock, so of several posters only the first writes the
// eventfd. The hook is copied out so it runs without the lock held.
void RunLoop::post(Task task) {
    bool wake;
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        wake = std::exchange(sleeping_, false);
        hook = wakeHook_;
    }
    wakeAfterChange(wake, hook);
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

// A fresh key for each insertion keeps timers with the same fire time apart and in insertion
// order. removeTimer finds an entry only while fireTime_ and key_ still match it.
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

bool RunLoop::hasRunningAnimations() const {
    return !animations_.empty();
}

void RunLoop::beginWork() {
    std::lock_guard lock(mutex_);
    ++work_;
}

void RunLoop::endWork() {
    bool wake;
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(mutex_);
        --work_;
        // The loop's own thread sees it before it next waits; another's must stop that wait.
        if (!mainThreadSet_ || mainThread_ != std::this_thread::get_id()) ++workEnded_;
        wake = std::exchange(sleeping_, false);
        hook = wakeHook_;
    }
    wakeAfterChange(wake, hook);
}

void RunLoop::wakeAfterChange(bool sleeping,
                              const std::shared_ptr<const std::function<void()>>& hook) {
    if (sleeping) {
        uint64_t one = 1;
        // Only a full counter makes this fail, and a full counter wakes the wait as well.
        (void)!write(wakeFd_, &one, sizeof one);
    }
    if (hook) (*hook)();
}

void RunLoop::callWakeHook() {
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(mutex_);
        hook = wakeHook_;
    }
    if (hook) (*hook)();
}

void RunLoop::addSource(LoopSource& source) {
    bool wake;
    {
        std::lock_guard lock(mutex_);
        sources_.push_back(&source);
        wake = std::exchange(sleeping_, false);
    }
    // A loop asleep learns of the new descriptors on its next wait.
    wakeAfterChange(wake, nullptr);
}

void RunLoop::removeSource(LoopSource& source) {
    {
        std::lock_guard lock(mutex_);
        std::erase(sources_, &source);
    }
    // It may be going in the middle of a wait's dispatch: the rest of that dispatch skips it.
    for (Polled& polled : polled_) {
        if (polled.source == &source) polled.source = nullptr;
    }
}

int RunLoop::workInFlight() const {
    std::lock_guard lock(mutex_);
    return work_;
}

// The queue is swapped out under the lock and run without it, so a task may post more; those wait
// for the next call.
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
        // On a tie with a timer at the same time, the animation end goes first.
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
                // A zero or negative interval becomes 1 ms so the timer cannot stay due at the
                // same time: one due at 2 comes back at 2.001.
                double interval = timer->interval_ > 0 ? timer->interval_ : 1e-3;
                timer->fireTime_ = std::max(timer->fireTime_ + interval, next);
                // The timer is put back before its task runs, with a new key, so the task can
                // still invalidate it.
                insertTimer(timer);
            } else {
                // It is marked invalid here, so a later invalidate on it does nothing.
                timer->valid_ = false;
            }
            Task task = timer->task_;
            if (!timer->repeats_) timer->task_ = nullptr;
            if (task) task();
        }
        // Whatever the timer or completion posted runs at this firing's clock time, before the
        // next deadline is looked at.
        runQueuedTasks();
    }
    return any;
}

// The last step repeats until a pass finds the queue empty, so tasks posted in reply also run
// before this returns.
bool RunLoop::runPending() {
    adoptCurrentThread();
    bool any = runQueuedTasks();
    any = fireDue(now()) || any;
    while (runQueuedTasks()) any = true;
    return any;
}

// On a manual clock no real time passes: due work fires in order, and the clock ends on target
// even when nothing was due. On a real clock it waits out the time, waking at each deadline on the
// way.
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

void RunLoop::waitForWork(double realSeconds) {
    double wait = prepareSources(realSeconds);
    {
        std::lock_guard lock(mutex_);
        // Work ending wakes the wait too: settling may be waiting only for that.
        if (!tasks_.empty() || quit_ || workEnded_ != workEndedSeen_) wait = 0;
        sleeping_ = wait > 0;
    }
    // The wait is capped at an hour so an infinite deadline still fits a timespec; a zero limit
    // makes ppoll return without sleeping.
    wait = std::min(wait, 3600.0);
    timespec limit{};
    if (wait > 0) {
        double whole = std::floor(wait);
        limit.tv_sec = static_cast<time_t>(whole);
        limit.tv_nsec = static_cast<long>((wait - whole) * 1e9);
    }
    if (ppoll(pollFds_.data(), pollFds_.size(), &limit, nullptr) < 0) {
        // Interrupted or out of memory: treated as a wait that found nothing; the caller loops.
        for (pollfd& fd : pollFds_) fd.revents = 0;
    }
    {
        std::lock_guard lock(mutex_);
        sleeping_ = false;
        workEndedSeen_ = workEnded_;
    }
    // pollFds_[0] is the eventfd, put first by prepareSources. Reading it until empty resets it so
    // the next wait can sleep.
    if (pollFds_[0].revents) {
        uint64_t count;
        while (read(wakeFd_, &count, sizeof count) > 0) {
        }
    }
    dispatchSources();
}

// Rebuilds the poll list for each wait: the eventfd first, then each source's descriptors as a
// slice kept by first and count. Any source's prepare may shorten the wait, which is clamped at
// zero.
double RunLoop::prepareSources(double realSeconds) {
    pollFds_.assign(1, pollfd{wakeFd_, POLLIN, 0});
    polled_.clear();
    {
        std::lock_guard lock(mutex_);
        for (LoopSource* source : sources_) polled_.push_back({source, 0, 0});
    }
    double wait = realSeconds;
    for (Polled& polled : polled_) {
        polled.first = pollFds_.size();
        wait = std::min(wait, polled.source->prepare(pollFds_));
        polled.count = pollFds_.size() - polled.first;
    }
    return std::max(wait, 0.0);
}

void RunLoop::dispatchSources() {
    for (size_t i = 0; i < polled_.size(); ++i) {
        // A source may remove itself or another while it dispatches (its owner gone in a
        // completion): removeSource clears its entry.
        Polled polled = polled_[i];
        if (!polled.source) continue;
        polled.source->dispatch(
            std::span<const pollfd>(pollFds_).subspan(polled.first, polled.count));
    }
}

// The idle hook gets the wait. The sources' descriptors, all but the eventfd, are armed on a
// watcher made once with a callback to the wake hook, and disarmed when the hook returns its
// answer.
double RunLoop::waitInIdleHook(double maxWait) {
    double wait = prepareSources(maxWait);
    bool watching = pollFds_.size() > 1;
    if (watching) {
        if (!watcher_) {
            watcher_ = std::make_unique<detail::DescriptorWatcher>([this] { callWakeHook(); });
        }
        watcher_->arm(std::span<const pollfd>(pollFds_).subspan(1));
    }
    double answer = idleHook_(wait);
    if (watching) watcher_->disarm();
    return answer;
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

// There are two limits: limitSeconds of real time and, on a manual clock, the same span of clock
// time, so jumping the clock cannot go on forever. A manual clock jumps only when no task or work
// is left, since those can still change things; otherwise each wait lasts at most 50 ms so done is
// checked often.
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
            // With no deadline left, next is infinity, which also ends the run here as not done.
            if (next > clockLimit) return false;
            fireDue(next);
            continue;
        }
        double wait = std::chrono::duration<double>(realDeadline - Steady::now()).count();
        if (!clock().isManual()) wait = std::min(wait, std::max(0.0, nextDeadline() - now()));
        waitForWork(std::min(wait, 0.05));
    }
}

// quit_ is cleared on entry, so a quit made before run does not stop it; a later quit ends it at
// the check after the next runPending.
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
            // The hook sleeps until its own events, the next deadline or a source's socket
            // (the watcher wakes it): a still window wakes for nothing.
            wait = waitInIdleHook(wait);
            runPending();
        }
        waitForWork(std::min(wait, 1.0));
    }
}

void RunLoop::quit() {
    bool wake;
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        wake = std::exchange(sleeping_, false);
        hook = wakeHook_;
    }
    wakeAfterChange(wake, hook);
}

void RunLoop::setIdleHook(std::function<double(double)> hook) {
    idleHook_ = std::move(hook);
}

// The hook is kept in a shared_ptr so wakers copy it under the lock and call it after, and
// replacing it cannot destroy a hook in the middle of running.
void RunLoop::setWakeHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    wakeHook_ = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
}

// The result reads like "1 task(s) queued, 0 request(s) in flight, 2 animation(s) running, 3
// timer(s) scheduled".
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
