/*
 * Runs queued tasks on a fixed set of worker threads that share one deque, guarded by mutex_ and
 * signalled through ready_. Each async() calls loop_.beginWork() before queuing, and each worker
 * calls loop_.endWork() after running a task, so the two calls always come in pairs.
 */
#include "foundation/BackgroundQueue.h"

namespace foundation {

BackgroundQueue::BackgroundQueue(unsigned threads, RunLoop& loop) : loop_(loop) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { worker(); });
}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    ready_.notify_all();
    for (auto& thread : threads_) thread.join();
}

BackgroundQueue& BackgroundQueue::shared() {
    static BackgroundQueue queue;
    return queue;
}

void BackgroundQueue::async(Task task) {
    loop_.beginWork();
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    ready_.notify_one();
}

void BackgroundQueue::worker() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // A worker returns only when the queue is empty, so tasks queued before the destructor
            // sets stopping_ still run before the join.
            if (tasks_.empty()) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        if (task) task();
        loop_.endWork();
    }
}

}  // namespace foundation
