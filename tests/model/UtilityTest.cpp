/*
 * Checks the formatting, colour, screen and time helpers of Utility against expected results,
 * mostly in tables. The number and colour tests are plain calls, while the others lean on static
 * state: the screen size, the clock and the recent log. Size and clock are set again at the end so
 * that one test's values do not reach the next.
 */
#include "model/Utility.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"

namespace tg {
namespace {

TEST(UtilityTest, LeadingZerosGiveAtLeastTwoDigits) {
    // The sign does not count towards the two digits, so -7 gives "-07". INT_MIN is here because
    // its positive counterpart does not fit in an int, which breaks code that negates first.
    const std::pair<int, const char*> cases[] = {
        {0, "00"}, {7, "07"}, {12, "12"}, {123, "123"}, {-7, "-07"}, {INT_MIN, "-2147483648"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Utility::GetLeadingZerosNumber(number), text);
}

TEST(UtilityTest, FloatsKeepAtMostTwoDecimals) {
    // Rounding comes before trailing zeros are dropped, so 99.999 becomes 100.00 and prints "100".
    // A value that rounds to zero loses its sign: -0.001 gives "0", not "-0".
    const std::pair<float, const char*> cases[] = {
        {2.5f, "2.5"},    {3.0f, "3"},       {1.234f, "1.23"},
        {0.0f, "0"},      {0.125f, "0.13"},  // an exact half rounds away from zero
        {1.005f, "1"},                       // stored just below 1.005
        {99.999f, "100"}, {100.1f, "100.1"}, {-2.5f, "-2.5"},
        {-0.001f, "0"},   {0.07f, "0.07"},   {16777216.0f, "16777216"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Utility::GetFloat2String(number), text) << number;
}

TEST(UtilityTest, ThousandsAreGroupedWithCommas) {
    const std::pair<int, const char*> cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {1234567, "1,234,567"},
        {-1, "-1"},
        {-1000, "-1,000"},
        {-123456, "-123,456"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& [number, text] : cases) EXPECT_EQ(Utility::GetDecimalMarkNumber(number), text);
}

TEST(UtilityTest, ColoursScaleEachChannelFrom255) {
    const Color c = Utility::GetColor255(255, 0, 51, 128);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_FLOAT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
}

TEST(UtilityTest, ScreenPointsScaleToTheCanvasHeight) {
    Screen::SetSize(375, 667);
    // The height of 667 goes to a canvas of 1334, a factor of 2, so (100, 200) becomes (200, 400).
    const Vec3 p = Utility::ConvertMousePointToUIPoint({100.0f, 200.0f, 0.0f});
    EXPECT_FLOAT_EQ(p.x, 200.0f);
    EXPECT_FLOAT_EQ(p.y, 400.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
    Screen::SetSize(750, 1334);
}

class UtilityClockTest : public testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Debug::ClearRecent();
    }
    void TearDown() override { Clock::Set(std::nullopt); }
};

TEST_F(UtilityClockTest, EmptyTextIsTenDaysBeforeTodaysMidnight) {
    struct Case {
        DateTime now;
        DateTime expected;
    };
    // The time of day has no effect: three moments on 22 December all give the 12th. From 5 March
    // 2024 the ten days pass through 29 February and end on the 24th.
    const Case cases[] = {
        {DateTime::FromParts(2026, 12, 22, 10, 0, 0), DateTime::FromParts(2026, 12, 12)},
        {DateTime::FromParts(2026, 12, 22, 0, 0, 0), DateTime::FromParts(2026, 12, 12)},
        {DateTime::FromParts(2026, 12, 22, 23, 59, 59), DateTime::FromParts(2026, 12, 12)},
        {DateTime::FromParts(2024, 3, 5, 8, 30, 0), DateTime::FromParts(2024, 2, 24)},  // leap year
        {DateTime::FromParts(2025, 1, 3, 12, 0, 0), DateTime::FromParts(2024, 12, 24)},
    };
    for (const auto& c : cases) {
        Clock::Set(c.now);
        EXPECT_EQ(Utility::StringToDateTime(""), c.expected) << c.now.ToString();
    }
}

TEST_F(UtilityClockTest, WrittenTimesReadBackToTheSecond) {
    // The last entry is one second past what a signed 32-bit count of seconds since 1970 can hold
    // in UTC.
    const DateTime times[] = {
        DateTime::FromParts(2026, 12, 22, 19, 0, 0),
        DateTime::FromParts(2024, 2, 29, 23, 59, 59),
        DateTime::FromParts(1999, 1, 1, 0, 0, 1),
        DateTime::FromParts(2038, 1, 19, 3, 14, 8),
    };
    for (const auto& t : times)
        EXPECT_EQ(Utility::StringToDateTime(Utility::DateTimeToString(t)), t);
    // A round trip would also pass if writer and reader shared a wrong format, so the text itself
    // is pinned: zero-padded fields and a 24-hour clock.
    EXPECT_EQ(Utility::DateTimeToString(DateTime::FromParts(2026, 7, 9, 5, 3, 1)),
              "2026/07/09 05:03:01");
    EXPECT_EQ(Utility::DateTimeToString(DateTime::FromParts(2026, 7, 9, 17, 3, 1)),
              "2026/07/09 17:03:01");
}

TEST_F(UtilityClockTest, UnreadableTextIsLoggedAndReadAsLongExpired) {
    Clock::Set(DateTime::FromParts(2026, 12, 22, 10, 0, 0));
    const char* texts[] = {"yesterday",           "2026-12-22 10:00:00", "2026/13/01 00:00:00",
                           "2026/02/30 00:00:00", "2026/12/22 24:00:00", "2026/12/22 10:00:00 "};
    for (const char* text : texts) {
        // Without this, the line logged for the previous text would satisfy the check for this
        // one.
        Debug::ClearRecent();
        EXPECT_EQ(Utility::StringToDateTime(text), DateTime::FromParts(2026, 12, 12)) << text;
        EXPECT_TRUE(Debug::RecentContains("is not a \"yyyy/MM/dd HH:mm:ss\" time")) << text;
    }
}

}  // namespace
}  // namespace tg
