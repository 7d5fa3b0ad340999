#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "CivilDate.h"

namespace gateway {

// At most a number of events per key within a sliding window (codes asked for one phone number
// per minute). Time comes from the caller.
//
// The keys held are limited, and a key with an event in its window is never given up for
// another, or a flood of other keys would let it start afresh; while every place is held by
// such keys, a new key is refused until the oldest window ends.
class RateLimiter {
public:
    static constexpr std::size_t kMaxKeys = 100000;

    RateLimiter(int perWindow, std::chrono::seconds window, std::size_t maxKeys = kMaxKeys)
        : perWindow_(perWindow), window_(window), maxKeys_(maxKeys) {}

    // True, and the event counted, when the key had fewer than the allowed events in the
    // window that ends at now.
    bool tryAcquire(const std::string& key, TimePoint now);

    std::size_t keyCount() const { return events_.size(); }

private:
    int perWindow_;
    std::chrono::seconds window_;
    std::size_t maxKeys_;
    std::map<std::string, std::vector<TimePoint>> events_;  // oldest first
    TimePoint nextRoom_{};
};

}  // namespace gateway
