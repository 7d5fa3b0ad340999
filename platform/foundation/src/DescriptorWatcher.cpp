#include "DescriptorWatcher.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>

namespace foundation::detail {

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
        watched_.assign(watched.begin(), watched.end());
        ++wait_;
        active_ = true;
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    armed_.notify_one();
}

void DescriptorWatcher::disarm() {
    std::lock_guard lock(mutex_);
    if (!active_) return;
    active_ = false;
    interrupt();
}

void DescriptorWatcher::interrupt() {
    if (!polling_) return;
    uint64_t one = 1;
    // A full counter already interrupts; nothing else can fail here.
    (void)!write(interruptFd_, &one, sizeof one);
}

void DescriptorWatcher::run() {
    uint64_t watchedWait = 0;
    std::vector<pollfd> fds;
    std::unique_lock lock(mutex_);
    for (;;) {
        armed_.wait(lock, [&] { return stopping_ || (active_ && wait_ != watchedWait); });
        if (stopping_) return;
        watchedWait = wait_;
        fds.assign(watched_.begin(), watched_.end());
        fds.push_back({interruptFd_, POLLIN, 0});
        polling_ = true;
        lock.unlock();
        int result;
        do {
            result = poll(fds.data(), fds.size(), -1);
        } while (result < 0 && errno == EINTR);
        lock.lock();
        polling_ = false;
        uint64_t drained;
        while (read(interruptFd_, &drained, sizeof drained) > 0) {
        }
        bool anyReady = false;
        for (size_t i = 0; i + 1 < fds.size(); ++i) anyReady = anyReady || fds[i].revents != 0;
        if (anyReady && active_ && wait_ == watchedWait) {
            active_ = false;
            lock.unlock();
            ready_();
            lock.lock();
        }
    }
}

}  // namespace foundation::detail
