// The rate limit on its own: a sliding window per key, in a bounded table.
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

TEST(RateLimiter, AFullTableLimitsNewKeysTogetherAndKeepsTheKnownOnes) {
    RateLimiter limiter(2, 60, nullptr, "", 2);
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_TRUE(limiter.Allow("b", 0));
    // Made-up keys beyond the table's size share one count, however many there are.
    EXPECT_TRUE(limiter.Allow("x1", 1));
    EXPECT_TRUE(limiter.Allow("x2", 1));
    EXPECT_FALSE(limiter.Allow("x3", 1));
    EXPECT_FALSE(limiter.Allow("x4", 2));
    // The known keys keep their own counts.
    EXPECT_TRUE(limiter.Allow("a", 2));
    EXPECT_FALSE(limiter.Allow("a", 3));
    EXPECT_TRUE(limiter.Allow("b", 3));
    // Once the known keys went quiet, a new key has a count of its own again.
    EXPECT_TRUE(limiter.Allow("c", 70));
    EXPECT_TRUE(limiter.Allow("c", 70));
    EXPECT_FALSE(limiter.Allow("c", 70));
}

}  // namespace
}  // namespace tg::server
