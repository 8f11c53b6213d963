/*
 * Checks the landmark table, the text keys and the enum names against fixed expectations. The
 * fixture fills the table through InitConstant before each of its tests, since lookups read that
 * shared static table; the later tests use only static keys and name functions and need no such
 * setup. Bad input is handled in two ways: a table lookup logs and throws, while a key or name
 * lookup answers with an empty text.
 */
#include "model/Constants.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "model/Country.h"
#include "model/Direction.h"
#include "model/GameText.h"

namespace tg {
namespace {

using DS = Enums::DifficultyState;

class ConstantsTest : public testing::Test {
protected:
    // The log is emptied before InitConstant, so lines left by an earlier test cannot satisfy a
    // check here.
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        Debug::ClearRecent();
        Constants::InitConstant();
    }
};

TEST_F(ConstantsTest, LandmarkTiersFollowTheTable) {
    struct Case {
        Country country;
        DS difficulty;
        int tier;
    };
    // Country::None is a valid row of the table with tiers of its own, not a missing country.
    const Case cases[] = {
        {Country::Egypt, DS::Normal, 8},  {Country::Egypt, DS::Master, 13},
        {Country::USA, DS::Normal, 9},    {Country::USA, DS::Expert, 12},
        {Country::China, DS::Expert, 13}, {Country::China, DS::Master, 15},
        {Country::None, DS::Normal, 11},  {Country::None, DS::Master, 16},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Constants::GetCountryLandmarkTier(c.country, c.difficulty), c.tier)
            << CountryName(c.country) << " at difficulty " << static_cast<int>(c.difficulty);
}

TEST_F(ConstantsTest, LookupOutsideTheTableThrowsAndLogs) {
    struct Case {
        Country country;
        DS difficulty;
        const char* fragment;
    };
    // Each row has one bad argument, so the message shows which check refused it. The difficulties
    // 0 and 4 lie just outside the playable ones, and the countries -1 and 4 just outside the rows
    // 0 to 3; a negative value must not turn into a large index.
    const Case cases[] = {
        {Country::Egypt, DS::None, "difficulty 0 has no landmark"},
        {Country::USA, DS::AllClear, "difficulty 4 has no landmark"},
        {Country{4}, DS::Normal, "country 4 has no row"},
        {Country{-1}, DS::Expert, "country -1 has no row"},
    };
    for (const auto& c : cases) {
        Debug::ClearRecent();
        // Caught by hand because the message is checked as well as the type. An exception of
        // another type is not caught here and fails the test.
        try {
            Constants::GetCountryLandmarkTier(c.country, c.difficulty);
            ADD_FAILURE() << "no exception for " << c.fragment;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        // The log must carry the same fragment as the exception, so the cause can still be found
        // when a caller swallows the exception.
        EXPECT_TRUE(Debug::RecentContains(c.fragment)) << c.fragment;
    }
}

TEST_F(ConstantsTest, SecondInitKeepsTheTableAsItIs) {
    // SetUp has already called InitConstant, so this is a repeated call even when the test runs
    // alone.
    Constants::InitConstant();
    EXPECT_TRUE(Debug::RecentContains("InitConstant called again"));
    // Rows appended a second time would make row 4 a copy of Egypt's.
    EXPECT_THROW(Constants::GetCountryLandmarkTier(Country{4}, DS::Normal), std::out_of_range);
    // The first row still answers as before, so the repeated call neither emptied nor shifted the
    // table.
    EXPECT_EQ(Constants::GetCountryLandmarkTier(Country::Egypt, DS::Normal), 8);
}

// The keys are indexed by the enumerator's value, so a change to the order of DifficultyState must
// be made in the array too.
TEST(GameTextTest, AllClearShowsTheMasterText) {
    EXPECT_EQ(GameText::_difficultyKey[static_cast<int>(DS::AllClear)], "Difficulty_Master");
    EXPECT_EQ(GameText::_difficultyKey[static_cast<int>(DS::Master)], "Difficulty_Master");
    EXPECT_EQ(GameText::_difficultyKey[static_cast<int>(DS::None)], "Main_Locked");
}

TEST(GameTextTest, BuildingKeysAreThePrefixAndTheTierInTwoDigits) {
    struct Case {
        Country country;
        int tier;
        const char* key;
    };
    // The prefix for Egypt is spelled "Eygpt" in the keys, unlike CountryName's "Egypt", so a key
    // cannot be built from CountryName. Tier 9 is padded to "09", while 10 already fills both
    // digits.
    const Case cases[] = {
        {Country::Egypt, 1, "Bdg_Eygpt_01"},
        {Country::USA, 9, "Bdg_USA_09"},
        {Country::USA, 10, "Bdg_USA_10"},
        {Country::China, 13, "Bdg_China_13"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameText::GetBuildingKey(c.country, c.tier), c.key);
}

// This test has no fixture, so it silences the console and empties the log itself. The 3 in the
// expected line is the value of Country::None; the tier passed is also 3, by coincidence.
TEST(GameTextTest, ACountryWithoutBuildingsHasNoKey) {
    Debug::SetConsoleEnabled(false);
    Debug::ClearRecent();
    EXPECT_EQ(GameText::GetBuildingKey(Country::None, 3), "");
    EXPECT_TRUE(Debug::RecentContains("country 3 has no buildings"));
}

TEST(EnumNamesTest, NamesAreTheEnumeratorsAsSpelledInKeys) {
    EXPECT_EQ(CountryName(Country::Egypt), "Egypt");
    EXPECT_EQ(CountryName(Country::USA), "USA");
    EXPECT_EQ(CountryName(Country::China), "China");
    EXPECT_EQ(CountryName(Country::None), "None");
    // A value without an enumerator gives an empty name and does not throw.
    EXPECT_EQ(CountryName(Country{7}), "");
    EXPECT_EQ(DirectionName(Direction::Upper), "Upper");
    EXPECT_EQ(DirectionName(Direction::Lower), "Lower");
    EXPECT_EQ(DirectionName(Direction{9}), "");
}

}  // namespace
}  // namespace tg
