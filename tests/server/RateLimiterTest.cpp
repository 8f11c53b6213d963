// The redeem rate limit on its own: a sliding window per address.
#include "server/RateLimiter.h"

#include <gtest/gtest.h>

namespace tg::server {
namespace {

TEST(RateLimiter, CountsEachAddressInASlidingWindow) {
    RateLimiter limiter(2, 60);
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_TRUE(limiter.Allow("a", 30));
    EXPECT_FALSE(limiter.Allow("a", 31));
    // Another address has its own count.
    EXPECT_TRUE(limiter.Allow("b", 31));
    // The refused attempt at 31 counts, so the window is full until a minute after it.
    EXPECT_FALSE(limiter.Allow("a", 61));
    EXPECT_FALSE(limiter.Allow("a", 90));
    EXPECT_TRUE(limiter.Allow("a", 200));
}

}  // namespace
}  // namespace tg::server
