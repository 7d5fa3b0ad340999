/*
 * Polls a caller-given set of descriptors, plus an eventfd, on a background thread and reports
 * readiness through the `ready` callback. arm stores the set, counts the arm, bumps the set
 * version when the set changes and starts the thread on first use. run copies the set under the
 * mutex and polls without it; when poll returns it drains the eventfd and drops any result polled
 * against a superseded version. interrupt is only ever called with mutex_ held, so polling_ and
 * the eventfd write cannot race. The destructor stops and joins the thread before closing the
 * eventfd the thread may still be polling.
 */
#include "DescriptorWatcher.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace foundation::detail {

namespace {

// Compares only fd and events, and in order, so stale revents do not count as a change but a
// reordered set does.
bool sameSet(std::span<const pollfd> a, const std::vector<pollfd>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const pollfd& x, const pollfd& y) {
        return x.fd == y.fd && x.events == y.events;
    });
}

}  // namespace

DescriptorWatcher::DescriptorWatcher(std::function<void()> ready)
    : ready_(std::move(ready)), interruptFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DescriptorWatcher::~DescriptorWatcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        interrupt();
    }
    armed_.notify_one();
    if (thread_.joinable()) thread_.join();
    if (interruptFd_ >= 0) close(interruptFd_);
}

void DescriptorWatcher::arm(std::span<const pollfd> watched) {
    {
        std::lock_guard lock(mutex_);
        ++arms_;
        active_ = true;
        // An unchanged set leaves the running poll alone; a changed one gets a new version, and
        // the poll is cut short so run picks the new set up.
        if (!sameSet(watched, watched_)) {
            watched_.assign(watched.begin(), watched.end());
            ++setVersion_;
            interrupt();
        }
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    armed_.notify_one();
}

void DescriptorWatcher::disarm() {
    std::lock_guard lock(mutex_);
    active_ = false;
}

void DescriptorWatcher::interrupt() {
    // Outside poll the thread re-reads watched_ and stopping_ under the mutex before it polls
    // again, so no wake-up is needed.
    if (!polling_) return;
    uint64_t one = 1;
    // A full counter already interrupts; nothing else can fail here.
    (void)!write(interruptFd_, &one, sizeof one);
}

void DescriptorWatcher::run() {
    uint64_t pollAfterArm = 0;  // after readiness: the arm count the next poll waits to pass
    std::vector<pollfd> fds;
    std::unique_lock lock(mutex_);
    for (;;) {
        // pollAfterArm starts at 0, so the first arm (arms_ == 1) passes; after readiness seen at
        // arms_ == 3, polling resumes only once an arm makes arms_ 4.
        armed_.wait(lock, [&] { return stopping_ || (active_ && arms_ > pollAfterArm); });
        if (stopping_) return;
        uint64_t version = setVersion_;
        fds.assign(watched_.begin(), watched_.end());
        fds.push_back({interruptFd_, POLLIN, 0});
        // Set before the unlock, so an arm that lands between the unlock and poll still writes the
        // eventfd, and poll returns at once.
        polling_ = true;
        lock.unlock();
        int result;
        do {
            result = poll(fds.data(), fds.size(), -1);
        } while (result < 0 && errno == EINTR);
        lock.lock();
        polling_ = false;
        uint64_t drained;
        // The eventfd is nonblocking: a read takes and resets the whole counter, and the next read
        // fails with EAGAIN, ending the loop.
        while (read(interruptFd_, &drained, sizeof drained) > 0) {
        }
        // Interrupted for another set (or to stop): poll that one.
        if (stopping_ || version != setVersion_) continue;
        if (result < 0) {
            // Waits for the next arm instead of retrying a failing poll at once.
            pollAfterArm = arms_;  // cannot poll these now; the loop looks again on its own
            continue;
        }
        // Leaves out the eventfd, which is always last.
        bool anyReady = std::any_of(fds.begin(), fds.end() - 1,
                                    [](const pollfd& fd) { return fd.revents != 0; });
        if (!anyReady) continue;
        pollAfterArm = arms_;
        // Readiness seen while disarmed is used up without a callback.
        if (active_) {
            active_ = false;
            // The callback runs unlocked, so it may call arm or disarm, which lock mutex_, without
            // deadlock.
            lock.unlock();
            ready_();
            lock.lock();
        }
    }
}

}  // namespace foundation::detail
