/*
 * Checks calendar arithmetic and strict text parsing of DateTime, a game clock pinned to a chosen
 * moment, and the seeded random generator. Clock and generator are driven through static calls, so
 * what one test sets can reach the next: the clock test ends by passing nullopt to Set, and the
 * random test seeds before it draws.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"

namespace tg {
namespace {

TEST(DateTimeTest, PartsTextAndArithmetic) {
    DateTime t = DateTime::FromParts(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(t.ToString(), "2024/02/29 23:59:58");
    EXPECT_EQ(t.AddSeconds(2).ToString(), "2024/03/01 00:00:00");
    EXPECT_EQ(t.Date().ToString(), "2024/02/29 00:00:00");
    EXPECT_EQ(t.Date().AddDays(-10).ToString(), "2024/02/19 00:00:00");
    // Noon on this day lies 43200 seconds before 1970, so cutting to the day must round down;
    // rounding towards zero would give 1970/01/01.
    EXPECT_EQ(DateTime::FromParts(1969, 12, 31, 12).Date().ToString(), "1969/12/31 00:00:00");
    auto parsed = DateTime::Parse("2024/02/29 23:59:58");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, t);
}

TEST(DateTimeTest, ParseRejectsAnythingElse) {
    for (const char* bad :
         {"", "2024/02/30 00:00:00", "2024/13/01 00:00:00", "2024/01/01 24:00:00",
          "2024/01/01 00:00", "2024-01-01 00:00:00", "2024/01/01 00:00:00x", "abcd/ef/gh ij:kl:mn"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(ClockTest, PinnedClockAdvancesWithGameTime) {
    Clock::Set(DateTime::FromParts(2026, 1, 1, 18, 59, 59));
    Clock::Tick(0.6);
    EXPECT_EQ(Clock::Now().ToString(), "2026/01/01 18:59:59");
    // Fractions add up between ticks: 59 + 0.6 still shows second 59, and 59 + 1.2 rolls over to
    // 19:00:00.
    Clock::Tick(0.6);
    EXPECT_EQ(Clock::Now().ToString(), "2026/01/01 19:00:00");
    Clock::Set(std::nullopt);
}

TEST(RandomTest, SeededAndWithinRange) {
    Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(Random::Range(0, 16));
    Random::InitState(7);
    std::map<int, int> seen;
    for (int i = 0; i < 50; ++i) {
        int v = Random::Range(0, 16);
        EXPECT_EQ(v, first[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 10000; ++i) {
        int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);  // the upper bound is exclusive
        ++seen[v];
        float f = Random::Range(0.5f, 1.5f);
        ASSERT_GE(f, 0.5f);
        ASSERT_LE(f, 1.5f);
    }
    // With 3 excluded the possible values are -3 to 2, which makes six.
    EXPECT_EQ(seen.size(), 6u);
    for (auto& [v, n] : seen) EXPECT_GT(n, 1300) << v;  // about 1667 each
    EXPECT_EQ(Random::Range(5, 5), 5);
}

}  // namespace
}  // namespace tg
