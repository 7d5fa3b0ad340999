#include "FailureLimiter.h"

#include <algorithm>

#include "KeyRoom.h"

namespace gateway {

std::optional<TimePoint> FailureLimiter::refusedUntil(const std::string& key, TimePoint now) {
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (it->second.lockedUntil <= now) return std::nullopt;
        return it->second.lockedUntil;
    }
    if (makeRoom(now)) return std::nullopt;
    return nextRoom_;
}

bool FailureLimiter::recordFailure(const std::string& key, TimePoint now) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        if (!makeRoom(now)) return false;
        it = entries_.emplace(key, Entry{}).first;
    }
    Entry& entry = it->second;
    if (entry.lockedUntil > now) return false;
    if (entry.lastFailure + kForgetAfter <= now) entry = Entry{};
    entry.lastFailure = now;
    if (++entry.failures >= policy_.triesToLock) {
        entry.failures = 0;
        entry.lockedUntil = now + policy_.firstLock * (1 << std::min(entry.locks, 4));
        ++entry.locks;
    }
    nextRoom_ = std::min(nextRoom_, forgettableAt(entry));
    return entry.lockedUntil > now;
}

// A key unlocked and quiet for as long as the longest lock would give an attacker who waits
// that long between rounds no more tries than the locks allow; a quiet day forgets it anyway.
TimePoint FailureLimiter::forgettableAt(const Entry& entry) const {
    TimePoint quietFrom = std::max(entry.lockedUntil, entry.lastFailure);
    TimePoint afterLongestLock = quietFrom + policy_.firstLock * kLongestLockFactor;
    return std::max(entry.lockedUntil,
                    std::min(afterLongestLock, entry.lastFailure + kForgetAfter));
}

bool FailureLimiter::makeRoom(TimePoint now) {
    return makeRoomForKey(entries_, policy_.maxKeys, now, nextRoom_,
                          [this](const Entry& entry) { return forgettableAt(entry); });
}

}  // namespace gateway
