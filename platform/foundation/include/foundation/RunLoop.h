#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/LoopSource.h"

namespace foundation {

namespace detail {
class DescriptorWatcher;
}

using Task = std::function<void()>;

class RunLoop;

// A one-shot or repeating timer on the main run loop. Invalidating stops it; the loop keeps
// only a weak hold on the owner's data through the task the owner gives it.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    void invalidate();
    bool isValid() const { return valid_; }
    // Runs the task now; a one-shot timer is then spent, a repeating one keeps its schedule.
    void fire();
    double interval() const { return interval_; }
    double fireTime() const { return fireTime_; }

private:
    friend class RunLoop;
    Timer(RunLoop& loop, double interval, bool repeats, Task task)
        : loop_(loop), interval_(interval), repeats_(repeats), task_(std::move(task)) {}
    RunLoop& loop_;
    double interval_;
    bool repeats_;
    Task task_;
    bool valid_ = true;
    double fireTime_ = 0;
    uint64_t key_ = 0;
};

// The main run loop.
//
// Guarantees:
// - Tasks run on the main thread in the order they were posted. `post` is thread-safe and always
//   asynchronous: a task posted from the main thread runs after the current one.
// - Timers fire on the main thread at their fire time, earliest first (ties in scheduling order).
// - Animation ends are kept apart from timers: "settling" waits for them, not for timers due
//   later (a repeating banner timer would never let it end).
// - Work in flight elsewhere (an HTTP request) is counted with beginWork/endWork so that settling
//   waits for its answer.
// - Sources (the HTTP client's sockets) are waited on in the same wait as tasks and timers, and
//   handled on the loop's thread right after it; while an idle hook sleeps on a window's own
//   events, a watcher thread waits on the sources' descriptors and wakes it through the wake
//   hook. runPending() and a manual clock's advance() leave sources alone; waiting (run,
//   settle, runUntil, a real clock's advance) serves them.
// The clock is real in the program and manual in tests; with a manual clock time moves only
// through advance(), settle() and runUntil(), each firing due timers at their own times.
class RunLoop {
public:
    RunLoop();
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The process's main loop (made on first use). Its thread is the first that runs it.
    static RunLoop& main();

    void setClock(std::shared_ptr<Clock> clock);
    Clock& clock() const;
    double now() const { return clock().now(); }

    // Marks the calling thread as the main thread (done by run/settle/advance too).
    void adoptCurrentThread();
    bool isMainThread() const;

    void post(Task task);
    void postAfter(double delay, Task task);  // a one-shot timer nobody needs to keep
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, Task task);

    // Animations: `completion` runs as a task when the clock reaches `endTime`.
    uint64_t addAnimation(double endTime, Task completion);
    bool hasRunningAnimations() const;

    // Descriptors to wait on beside tasks and timers (see LoopSource). Add from any thread;
    // remove on the loop's thread, or while no thread runs the loop. The loop does not own it.
    void addSource(LoopSource& source);
    void removeSource(LoopSource& source);

    void beginWork();  // thread-safe
    void endWork();    // thread-safe; also wakes the loop
    int workInFlight() const;

    // Runs every task queued now and every timer and animation due now. Answers whether
    // anything ran.
    bool runPending();

    // Manual clock: moves time forward by `seconds`, firing timers and ending animations at their
    // own times, running the tasks they post. Real clock: runs the loop for that long.
    void advance(double seconds);

    // Runs until nothing is queued, no animation runs, no timer is due now and no work is in
    // flight. Waits (at most `limitSeconds` of real time, or of clock time for animations with
    // a manual clock) and answers false with a description of what was pending on failure.
    bool settle(double limitSeconds = 15, std::string* pending = nullptr);

    // Runs until `condition` holds, within `limitSeconds` (clock time with a manual clock:
    // timers are fired as time moves; real time otherwise).
    bool runUntil(const std::function<bool()>& condition, double limitSeconds = 15);

    // The program's loop on the real clock; returns after quit().
    void run();
    void quit();
    // Called by run() when it would otherwise wait, with the time to the next deadline, a
    // timer's or a source's (infinity when nothing is due); lets a window pump its events and
    // wait on them. Meanwhile the sources' descriptors are watched and their readiness calls
    // the wake hook, so one sleep ends on whichever comes first: a window event, a deadline, a
    // socket ready or a task posted. It answers how long the loop may wait at most before
    // asking again.
    void setIdleHook(std::function<double(double maxWait)> hook);
    // Called on whichever thread posts a task, ends work or asks to quit, right after it did,
    // so that an idle hook waiting on a window's own events can be woken. Thread-safe, quick.
    void setWakeHook(std::function<void()> hook);

    std::string describePending() const;

private:
    friend class Timer;
    struct Entry {
        std::shared_ptr<Timer> timer;
    };
    void insertTimer(const std::shared_ptr<Timer>& timer);
    void removeTimer(Timer& timer);
    bool runQueuedTasks();
    bool fireDue(double upTo);
    double nextDeadline() const;  // earliest timer or animation end; infinity when none
    double nextAnimationEnd() const;
    // Waits up to `realSeconds` for a task, a wake-up or a source, then lets the sources handle
    // what the wait found.
    void waitForWork(double realSeconds);
    // Asks every source what to watch (into pollFds_ after the wake-up descriptor) and answers
    // how long the wait may last at most.
    double prepareSources(double realSeconds);
    void dispatchSources();
    // Calls the idle hook with the sources' descriptors watched meanwhile.
    double waitInIdleHook(double maxWait);
    void wakeAfterChange(bool sleeping, const std::shared_ptr<const std::function<void()>>& hook);
    void callWakeHook();
    bool idleNow() const;
    // What a manual clock may be moved to while waiting for `done`: settling waits only for
    // animations, a condition may wait for any timer.
    enum class ClockJump { ToAnimationEnds, ToAnyDeadline };
    // The loop behind settle and runUntil: runs until `done` holds, within `limitSeconds`.
    bool runUntilDone(const std::function<bool()>& done, double limitSeconds, ClockJump jump);

    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
    int work_ = 0;
    uint64_t workEnded_ = 0;      // by other threads than the loop's
    uint64_t workEndedSeen_ = 0;  // workEnded_ when the loop last woke
    bool quit_ = false;
    bool sleeping_ = false;             // in (or entering) the wait: a post must signal wakeFd_
    int wakeFd_ = -1;                   // an eventfd the wait polls beside the sources' descriptors
    std::vector<LoopSource*> sources_;  // guarded by mutex_

    // The loop's thread's own, for one wait: the sources asked and their slices of pollFds_.
    struct Polled {
        LoopSource* source;
        size_t first, count;
    };
    std::vector<Polled> polled_;
    std::vector<pollfd> pollFds_;
    std::unique_ptr<detail::DescriptorWatcher> watcher_;

    std::shared_ptr<Clock> clock_;
    std::thread::id mainThread_;
    bool mainThreadSet_ = false;
    std::multimap<std::pair<double, uint64_t>, std::shared_ptr<Timer>> timers_;
    std::map<uint64_t, std::pair<double, Task>> animations_;
    uint64_t nextKey_ = 1;
    std::function<double(double)> idleHook_;
    std::shared_ptr<const std::function<void()>> wakeHook_;
};

// Runs `task` on the main loop, always asynchronously.
inline void dispatchMain(Task task) {
    RunLoop::main().post(std::move(task));
}

}  // namespace foundation
