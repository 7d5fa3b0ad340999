#include "FailureLimiter.h"

#include <algorithm>

namespace gateway {

std::optional<TimePoint> FailureLimiter::lockedUntil(const std::string& key, TimePoint now) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.lockedUntil <= now) return std::nullopt;
    return it->second.lockedUntil;
}

bool FailureLimiter::recordFailure(const std::string& key, TimePoint now) {
    if (entries_.find(key) == entries_.end()) makeRoom(now);
    Entry& entry = entries_[key];
    if (entry.lockedUntil > now) return false;
    if (entry.lastFailure + kForgetAfter <= now) entry = Entry{};
    entry.lastFailure = now;
    if (++entry.failures < policy_.triesToLock) return false;
    entry.failures = 0;
    entry.lockedUntil = now + policy_.firstLock * (1 << std::min(entry.locks, 4));
    ++entry.locks;
    return true;
}

// A flood of keys must not grow the demo server without bound, nor free a locked key. Quiet
// keys go first; past that the unlocked key whose last wrong try is oldest gives way.
void FailureLimiter::makeRoom(TimePoint now) {
    if (entries_.size() < kMaxKeys) return;
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& entry = item.second;
        return entry.lockedUntil <= now && entry.lastFailure + kForgetAfter <= now;
    });
    if (entries_.size() < kMaxKeys) return;
    auto rank = [now](const Entry& entry) {
        return std::make_pair(entry.lockedUntil > now, entry.lastFailure);
    };
    auto first = std::min_element(
        entries_.begin(), entries_.end(),
        [&](const auto& a, const auto& b) { return rank(a.second) < rank(b.second); });
    entries_.erase(first);
}

}  // namespace gateway
