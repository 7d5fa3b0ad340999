#include <gtest/gtest.h>

#include "FailureLimiter.h"

namespace gateway {
namespace {

using namespace std::chrono_literals;

TEST(FailureLimiterTest, AFloodOfOtherKeysDoesNotFreeALockedKey) {
    FailureLimiter limiter({2, 60s});
    TimePoint start = std::chrono::system_clock::now();
    EXPECT_FALSE(limiter.recordFailure("13800000000", start));
    EXPECT_TRUE(limiter.recordFailure("13800000000", start));
    for (std::size_t i = 0; i < FailureLimiter::kMaxKeys + 100; ++i) {
        limiter.recordFailure("1370" + std::to_string(i), start + 1s);
    }
    EXPECT_EQ(limiter.lockedUntil("13800000000", start + 2s), start + 60s);
}

}  // namespace
}  // namespace gateway
