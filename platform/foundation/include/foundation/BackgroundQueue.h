#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/RunLoop.h"

namespace foundation {

// A small pool of threads for work the app puts on a background queue. Each task counts as work
// in flight on the main run loop until it returns, so settling waits for it.
class BackgroundQueue {
public:
    explicit BackgroundQueue(unsigned threads = 4, RunLoop& loop = RunLoop::main());
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    static BackgroundQueue& shared();
    void async(Task task);

private:
    void worker();
    RunLoop& loop_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace foundation
