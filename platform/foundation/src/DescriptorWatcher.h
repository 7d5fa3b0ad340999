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
// nothing of them (a window's event wait), and calls `ready` once, on that thread, when one of
// them is ready, so that the sleeper can be woken. Armed for one wait at a time: it watches from
// `arm` until `disarm` or the first readiness, never twice for the same wait, so a descriptor the
// loop has not read yet cannot make it spin. The thread starts on the first `arm`.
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
    std::vector<pollfd> watched_;  // guarded by mutex_
    uint64_t wait_ = 0;            // the wait armed last; guarded by mutex_
    bool active_ = false;          // armed and not yet ready nor disarmed; guarded by mutex_
    bool polling_ = false;         // the thread is in (or entering) poll; guarded by mutex_
    bool stopping_ = false;        // guarded by mutex_
    std::thread thread_;
};

}  // namespace foundation::detail
