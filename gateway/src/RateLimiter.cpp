#include "RateLimiter.h"

#include <iterator>

namespace gateway {

void RateLimiter::dropOld(std::deque<TimePoint>& times, TimePoint now) const {
    while (!times.empty() && times.front() + window_ <= now) times.pop_front();
}

bool RateLimiter::tryAcquire(const std::string& key, TimePoint now) {
    if (events_.size() >= kMaxKeys && events_.find(key) == events_.end()) {
        for (auto it = events_.begin(); it != events_.end();) {
            dropOld(it->second, now);
            it = it->second.empty() ? events_.erase(it) : std::next(it);
        }
        // Still full of keys active this very minute: one gives way rather than growing.
        if (events_.size() >= kMaxKeys) events_.erase(events_.begin());
    }
    std::deque<TimePoint>& times = events_[key];
    dropOld(times, now);
    if (static_cast<int>(times.size()) >= perWindow_) return false;
    times.push_back(now);
    return true;
}

}  // namespace gateway
