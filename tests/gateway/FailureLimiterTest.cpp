#include <gtest/gtest.h>

#include "FailureLimiter.h"
#include "RateLimiter.h"

namespace gateway {
namespace {

using namespace std::chrono_literals;

// Small tables, so that a flood fills them at once; the shipped ones hold 100,000 keys.
constexpr std::size_t kPlaces = 50;
const std::string kTarget = "13800000000";

std::string other(std::size_t i) {
    return "1370" + std::to_string(i);
}

class FailureLimiterFlood : public ::testing::Test {
protected:
    FailureLimiter limiter{{.triesToLock = 5, .firstLock = 60s, .maxKeys = kPlaces}};
    TimePoint start = std::chrono::system_clock::now();

    // One wrong try for each of as many other keys as the table holds, and more; answers how
    // many of them were let through to be tried.
    std::size_t flood(TimePoint at, std::size_t from = 0) {
        std::size_t tried = 0;
        for (std::size_t i = from; i < from + 2 * kPlaces; ++i) {
            if (limiter.refusedUntil(other(i), at)) continue;
            ++tried;
            limiter.recordFailure(other(i), at);
        }
        return tried;
    }
};

// The attack this guards against: wrong tries for the number under attack, then one wrong try
// for each of thousands of other numbers, then wrong tries again, as if counting began anew.
TEST_F(FailureLimiterFlood, AFloodOfOtherKeysDoesNotResetACount) {
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(limiter.recordFailure(kTarget, start));
    flood(start + 1s);
    EXPECT_FALSE(limiter.refusedUntil(kTarget, start + 2s));
    EXPECT_TRUE(limiter.recordFailure(kTarget, start + 2s)) << "the fifth wrong try locks";
    EXPECT_EQ(limiter.refusedUntil(kTarget, start + 3s), start + 2s + 60s);
}

TEST_F(FailureLimiterFlood, AFloodOfOtherKeysDoesNotFreeALockedKey) {
    for (int i = 0; i < 5; ++i) limiter.recordFailure(kTarget, start);
    flood(start + 1s);
    flood(start + 59s, 1000);
    EXPECT_EQ(limiter.refusedUntil(kTarget, start + 59s), start + 60s);
    EXPECT_LE(limiter.keyCount(), kPlaces);
}

TEST_F(FailureLimiterFlood, NewKeysAreRefusedWhileEveryPlaceCounts) {
    EXPECT_EQ(flood(start), kPlaces) << "the table fills, and keys past it are not tried";
    // Refused, not uncounted: an untried key is no free guess.
    auto refused = limiter.refusedUntil(kTarget, start + 1s);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(*refused, start + 16 * 60s) << "until the first keys have been quiet long enough";
    EXPECT_FALSE(limiter.recordFailure(kTarget, start + 1s));
    EXPECT_EQ(limiter.keyCount(), kPlaces);
}

TEST_F(FailureLimiterFlood, KeysQuietForTheLongestLockGiveWay) {
    flood(start);
    TimePoint later = start + 16 * 60s;
    EXPECT_FALSE(limiter.refusedUntil(kTarget, later));
    EXPECT_FALSE(limiter.recordFailure(kTarget, later));
    EXPECT_EQ(limiter.keyCount(), 1u) << "every quiet key left at once";
}

// A key that was locked is kept for the longest lock after its lock ended, so that its next
// lock still lasts twice as long.
TEST_F(FailureLimiterFlood, ALockedKeyKeepsItsGrowingLockThroughAFlood) {
    for (int i = 0; i < 5; ++i) limiter.recordFailure(kTarget, start);
    TimePoint unlocked = start + 60s;
    flood(unlocked);
    for (int i = 0; i < 5; ++i) limiter.recordFailure(kTarget, unlocked + 1s);
    EXPECT_EQ(limiter.refusedUntil(kTarget, unlocked + 2s), unlocked + 1s + 120s);
}

TEST(RateLimiterTest, AFloodOfOtherKeysDoesNotFreeAKeyWithinItsWindow) {
    RateLimiter limiter(2, 60s, kPlaces);
    TimePoint start = std::chrono::system_clock::now();
    EXPECT_TRUE(limiter.tryAcquire(kTarget, start));
    EXPECT_TRUE(limiter.tryAcquire(kTarget, start));
    std::size_t admitted = 0;
    for (std::size_t i = 0; i < 2 * kPlaces; ++i)
        admitted += limiter.tryAcquire(other(i), start + 1s);
    EXPECT_EQ(admitted, kPlaces - 1) << "new keys are refused once every place is in its window";
    EXPECT_FALSE(limiter.tryAcquire(kTarget, start + 59s));
    EXPECT_EQ(limiter.keyCount(), kPlaces);

    // Once the windows have passed, the places free again.
    EXPECT_TRUE(limiter.tryAcquire(kTarget, start + 60s));
    EXPECT_TRUE(limiter.tryAcquire(other(1000), start + 61s));
    EXPECT_EQ(limiter.keyCount(), 2u);
}

}  // namespace
}  // namespace gateway
