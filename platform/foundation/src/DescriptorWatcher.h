#pragma once

#include <poll.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace foundation::detail {

// Watches descriptors on a thread of its own while the loop's thread sleeps somewhere that knows
// nothing of them (a window's event wait), and calls `ready`, on that thread, when one of them
// is ready while armed, so that the sleeper can be woken. It calls `ready` at most once an arm
// and, after readiness, polls again only once armed again, that is once the loop has looked:
// a descriptor the loop has not read yet cannot make it spin. A disarmed watcher keeps polling
// the same descriptors, so the next arm of the same set costs no wake-up. The thread starts on
// the first arm.
class DescriptorWatcher {
public:
    explicit DescriptorWatcher(std::function<void()> ready);
    ~DescriptorWatcher();
    DescriptorWatcher(const DescriptorWatcher&) = delete;
    DescriptorWatcher& operator=(const DescriptorWatcher&) = delete;

    void arm(std::span<const pollfd> watched);
    void disarm();

private:
    void run();
    void interrupt();  // ends the thread's poll early; the caller holds mutex_

    std::function<void()> ready_;
    int interruptFd_ = -1;  // an eventfd the thread polls beside the watched descriptors

    std::mutex mutex_;
    std::condition_variable armed_;
    // Guarded by mutex_.
    std::vector<pollfd> watched_;
    uint64_t setVersion_ = 0;  // changes with the set of descriptors
    uint64_t arms_ = 0;        // arm() calls so far
    bool active_ = false;      // armed, and neither disarmed nor fired since
    bool polling_ = false;     // the thread is in (or entering) poll
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace foundation::detail
