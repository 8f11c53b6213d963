/*
 * Feeds GameData records that decode correctly but hold values the game cannot use: a selection
 * without a landmark, item counts below zero, or snapshot and score lists of unequal length. Store
 * writes such a record straight through the serializer, NewRun drops what is in memory, and the
 * load must then give a repaired record and log the repair. Sound records run through the same
 * checks to show that they are left alone and nothing is logged.
 */
#include <gtest/gtest.h>

#include <climits>

#include "GameDataFixture.h"
#include "model/Base64.h"
#include "model/Constants.h"

namespace tg {
namespace {

using DS = Enums::DifficultyState;

// Records that read without fault but hold what the game cannot play: every scene must get a
// sound record from the load.
class GameDataRepairTest : public test::GameDataFixture {
protected:
    // Goes round SaveData, so the faulty values reach the store untouched. The ASSERT leaves only
    // this helper, and it needs the void return type.
    static void Store(const PlayerStatistics& record) {
        auto bytes = RecordSerializer::Write(record);
        ASSERT_TRUE(bytes) << bytes.error();
        PlayerPrefs::SetString("GameData", Base64::Encode(bytes.value()));
    }
    static void Store(const PrevData& record) {
        auto bytes = RecordSerializer::Write(record);
        ASSERT_TRUE(bytes) << bytes.error();
        PlayerPrefs::SetString("PrevData", Base64::Encode(bytes.value()));
    }
};

// The fallback drops the whole selection and not just the faulty half: USA with no difficulty
// becomes Egypt on Normal, although USA is open. It takes the first country whose progress is not
// None, so a locked Egypt leads to USA, and if nothing is open it is Egypt on Normal again.
TEST_F(GameDataRepairTest, ASelectionWithoutALandmarkFallsBackToTheFirstOpenDifficulty) {
    struct Case {
        const char* name;
        std::vector<DS> progress;
        Country country;
        DS difficulty;
        Country expectedCountry;
        DS expectedDifficulty;
    };
    const Case cases[] = {
        {"no country",
         {DS::Expert, DS::None, DS::None},
         Country::None,
         DS::Normal,
         Country::Egypt,
         DS::Normal},
        {"no difficulty",
         {DS::Master, DS::Normal, DS::None},
         Country::USA,
         DS::None,
         Country::Egypt,
         DS::Normal},
        {"all clear",
         {DS::AllClear, DS::AllClear, DS::Expert},
         Country::China,
         DS::AllClear,
         Country::Egypt,
         DS::Normal},
        {"first country locked",
         {DS::None, DS::Normal, DS::None},
         Country::None,
         DS::None,
         Country::USA,
         DS::Normal},
        {"nothing open",
         {DS::None, DS::None, DS::None},
         Country::Egypt,
         DS::AllClear,
         Country::Egypt,
         DS::Normal},
        {"playable, kept",
         {DS::AllClear, DS::Expert, DS::None},
         Country::USA,
         DS::Expert,
         Country::USA,
         DS::Expert},
    };
    Constants::InitConstant();
    for (const auto& c : cases) {
        PlayerStatistics stored = NewRecord();
        stored._countryDifficulty = c.progress;
        stored._selectedCountry = c.country;
        stored._selectedDifficulty = c.difficulty;
        // 9 differs from the 3 of a new record, which shows that the repair changes the selection
        // and keeps the rest.
        stored._magicStickItemCount = 9;
        PlayerStatistics expected = stored;
        expected._selectedCountry = c.expectedCountry;
        expected._selectedDifficulty = c.expectedDifficulty;
        // A repair is due exactly when the expected selection differs from the stored one. For
        // "nothing open" the country stays Egypt but AllClear becomes Normal, so it counts; for
        // "playable, kept" neither changes, and the log line must then be absent.
        const bool damaged = c.country != c.expectedCountry || c.difficulty != c.expectedDifficulty;

        // Both ways a record arrives: the store and the backup server.
        Store(stored);
        NewRun();
        GameData::LoadData();
        EXPECT_EQ(*GameData::_playerStat, expected) << c.name;
        EXPECT_EQ(Debug::RecentContains("the stored \"GameData\" was damaged and is repaired"),
                  damaged)
            << c.name;
        EXPECT_EQ(LandmarkTierOfSelection(*GameData::_playerStat),
                  Constants::GetCountryLandmarkTier(c.expectedCountry, c.expectedDifficulty))
            << c.name;

        Debug::ClearRecent();
        GameData::_playerStat = PlayerStatistics{};  // nothing here to join it with
        ASSERT_TRUE(GameData::OverwriteData(RecordSerializer::Write(stored).value()));
        EXPECT_EQ(*GameData::_playerStat, expected) << c.name;
        EXPECT_EQ(Debug::RecentContains("the received record was damaged and is repaired"), damaged)
            << c.name;
    }
}

// The format carries negative counts without complaint, so the load has to correct them. INT_MIN
// covers the lowest possible value, while 0 and 7 must pass unchanged and unmentioned.
TEST_F(GameDataRepairTest, ItemCountsBelowZeroLoadAsZero) {
    PlayerStatistics stored = NewRecord();
    stored._undoItemCount = -3;
    stored._cleanerItemCount = 0;
    stored._clearLowTierItemCount = INT_MIN;
    stored._magicStickItemCount = 7;
    Store(stored);
    NewRun();

    GameData::LoadData();
    PlayerStatistics expected = stored;
    expected._undoItemCount = 0;
    expected._clearLowTierItemCount = 0;
    EXPECT_EQ(*GameData::_playerStat, expected);
    EXPECT_TRUE(Debug::RecentContains("_undoItemCount was -3, now 0"));
    EXPECT_TRUE(Debug::RecentContains("_clearLowTierItemCount was -2147483648, now 0"));
    EXPECT_FALSE(Debug::RecentContains("_cleanerItemCount was"));
}

TEST_F(GameDataRepairTest, SnapshotsLoadWithOneScoreEachAndKeepSaving) {
    struct Case {
        std::size_t snapshots;
        std::size_t scores;
    };
    // With 1 snapshot and 25 scores, 24 scores are dropped; with 3 and 0, three zeros are added;
    // with 0 and 4, no score is left; 2 and 2 needs no repair.
    const Case cases[] = {{1, 25}, {3, 0}, {0, 4}, {2, 2}};
    for (const auto& c : cases) {
        PrevData stored;
        stored._prevRideIndexList.assign(c.snapshots, std::vector<std::int32_t>(16, 1));
        stored._prevScoreList.assign(c.scores, 0);
        Store(stored);
        NewRun();

        GameData::LoadPrevData();
        EXPECT_EQ(GameData::_prevData->_prevRideIndexList, stored._prevRideIndexList);
        EXPECT_EQ(GameData::_prevData->_prevScoreList, std::vector<std::int32_t>(c.snapshots, 0))
            << c.snapshots << " snapshots, " << c.scores << " scores";
        EXPECT_EQ(Debug::RecentContains("the stored \"PrevData\" was damaged and is repaired"),
                  c.snapshots != c.scores);

        // The game goes on as the board plays it: one snapshot and one score a move, and the
        // next save lands.
        GameData::_prevData->_prevRideIndexList.emplace_back(16, 2);
        // If the 25 stored scores had been kept, this would be the 26th, more than the format
        // accepts, and the save below would need a repair of its own.
        GameData::_prevData->_prevScoreList.push_back(0);
        GameData::SavePrevData();
        NewRun();
        GameData::LoadPrevData();
        EXPECT_EQ(GameData::_prevData->_prevRideIndexList.size(), c.snapshots + 1);
        // The repaired lists were saved, so the second load must find nothing left to mend.
        EXPECT_FALSE(Debug::RecentContains("damaged"));
    }
}

}  // namespace
}  // namespace tg
