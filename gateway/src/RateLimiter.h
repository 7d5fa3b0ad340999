#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

#include "CivilDate.h"

namespace gateway {

// At most a number of events per key within a sliding window (codes asked for one phone number
// per minute). Time comes from the caller.
class RateLimiter {
public:
    RateLimiter(int perWindow, std::chrono::seconds window)
        : perWindow_(perWindow), window_(window) {}

    // True, and the event counted, when the key had fewer than the allowed events in the
    // window that ends at now.
    bool tryAcquire(const std::string& key, TimePoint now);

    static constexpr std::size_t kMaxKeys = 10000;

private:
    void dropOld(std::deque<TimePoint>& times, TimePoint now) const;

    int perWindow_;
    std::chrono::seconds window_;
    std::map<std::string, std::deque<TimePoint>> events_;
};

}  // namespace gateway
