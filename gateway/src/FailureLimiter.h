#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "CivilDate.h"

namespace gateway {

// Wrong tries counted per key (a phone number, an account): the try that reaches the limit
// locks the key for a while, and each further lock of the same key lasts twice as long as the
// one before, up to sixteen times the first. A right try forgets the key; so does a quiet day.
// Time comes from the caller, so tests drive it with the server's clock.
class FailureLimiter {
public:
    struct Policy {
        int triesToLock = 5;
        std::chrono::seconds firstLock{60};
    };

    explicit FailureLimiter(Policy policy) : policy_(policy) {}

    // When the key is locked at now, the moment its lock ends.
    std::optional<TimePoint> lockedUntil(const std::string& key, TimePoint now) const;
    // Counts a wrong try (not while the key is locked); true when this try locked it.
    bool recordFailure(const std::string& key, TimePoint now);
    void recordSuccess(const std::string& key) { entries_.erase(key); }

    static constexpr std::chrono::hours kForgetAfter{24};
    static constexpr std::size_t kMaxKeys = 10000;

private:
    struct Entry {
        int failures = 0;
        int locks = 0;
        TimePoint lockedUntil{};
        TimePoint lastFailure{};
    };
    void makeRoom(TimePoint now);

    Policy policy_;
    std::map<std::string, Entry> entries_;
};

}  // namespace gateway
