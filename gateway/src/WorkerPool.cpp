/*
 * Runs queued jobs on threads started on demand, up to maxThreads_. All threads share one mutex,
 * one condition variable and one deque. enqueue starts a thread only when queued jobs outnumber
 * idle workers. shutdown sets the flag, and the workers drain the queue before they exit.
 */
#include "WorkerPool.h"

namespace gateway {

void WorkerPool::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (idle_ < jobs_.size() && threads_.size() < maxThreads_) {
            threads_.emplace_back([this] { work(); });
        }
    }
    wake_.notify_one();
}

void WorkerPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        threads.swap(threads_);
    }
    wake_.notify_all();
    for (std::thread& thread : threads) thread.join();
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return !jobs_.empty() || shuttingDown_; });
        --idle_;
        if (jobs_.empty()) return;  // shutting down with nothing left
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // The lock is released while the job runs, so enqueue and the other workers are not held
        // up by it.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace gateway
