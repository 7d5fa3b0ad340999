/*
 * Counts events per key in a sliding window, storing each event time and discarding the expired
 * ones on every call.
 */
#include "RateLimiter.h"

#include <algorithm>

#include "KeyRoom.h"

namespace gateway {

bool RateLimiter::tryAcquire(const std::string& key, TimePoint now) {
    auto it = events_.find(key);
    if (it == events_.end()) {
        // A key is forgotten once its last event has left the window.
        auto forgettableAt = [this](const std::vector<TimePoint>& times) {
            return times.empty() ? TimePoint::min() : times.back() + window_;
        };
        // A new key needs a free place; when no held key can be forgotten, makeRoomForKey fails
        // and the event is refused.
        if (!makeRoomForKey(events_, maxKeys_, now, nextRoom_, forgettableAt)) return false;
        it = events_.emplace(key, std::vector<TimePoint>{}).first;
    }
    std::vector<TimePoint>& times = it->second;
    // Times are kept oldest first, so expired ones form a prefix: with a 60 s window, an event at
    // t=0 is gone by t=60.
    times.erase(times.begin(), std::find_if(times.begin(), times.end(),
                                            [&](TimePoint time) { return time + window_ > now; }));
    if (static_cast<int>(times.size()) >= perWindow_) return false;
    times.push_back(now);
    // Keeps the earliest time at which some key could be forgotten.
    nextRoom_ = std::min(nextRoom_, now + window_);
    return true;
}

}  // namespace gateway
