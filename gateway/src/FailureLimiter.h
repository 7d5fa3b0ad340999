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
//
// The keys held are limited. A flood of other keys must never free a key that counts, or one
// wrong try for each of many other numbers would reset the count of the number under attack:
// so a key is given up for a new one only once it is unlocked and quiet for as long as its
// longest lock (or a day), when forgetting it gives no more tries than the locks would. While
// every place is held by keys that still count, a new key is refused: it cannot be tried
// until a place frees, since a try that could not be counted would be a free guess.
class FailureLimiter {
public:
    static constexpr std::chrono::hours kForgetAfter{24};
    static constexpr std::size_t kMaxKeys = 100000;
    // Locks grow to this many times the first.
    static constexpr int kLongestLockFactor = 16;

    struct Policy {
        int triesToLock = 5;
        std::chrono::seconds firstLock{60};
        std::size_t maxKeys = kMaxKeys;
    };

    explicit FailureLimiter(Policy policy) : policy_(policy) {}

    // When the key may not be tried at now, the moment that ends: the key is locked, or it is
    // new while every place is held by keys that still count.
    std::optional<TimePoint> refusedUntil(const std::string& key, TimePoint now);
    // Counts a wrong try (not while the key is refused); true when this try locked it.
    bool recordFailure(const std::string& key, TimePoint now);
    void recordSuccess(const std::string& key) { entries_.erase(key); }

    std::size_t keyCount() const { return entries_.size(); }

private:
    struct Entry {
        int failures = 0;
        int locks = 0;
        TimePoint lockedUntil{};
        TimePoint lastFailure{};
    };
    TimePoint forgettableAt(const Entry& entry) const;
    bool makeRoom(TimePoint now);

    Policy policy_;
    std::map<std::string, Entry> entries_;
    TimePoint nextRoom_{};
};

}  // namespace gateway
