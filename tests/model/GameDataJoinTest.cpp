// The backup's copy joined into this machine's record: progress only goes up, the copy changed
// last brings its stocks, and a game in progress keeps the selection it is played in.
#include <gtest/gtest.h>

#include "GameDataFixture.h"

namespace tg {
namespace {

using DS = Enums::DifficultyState;

class GameDataJoinTest : public test::GameDataFixture {};

TEST_F(GameDataJoinTest, JoinsTheBackupInAndKeepsTheSelectionOfAGameInProgress) {
    for (const bool gameInProgress : {false, true}) {
        SCOPED_TRACE(gameInProgress ? "a game in progress" : "no game in progress");
        NewRun();
        GameData::LoadData();
        GameData::_prevData = PrevData{};
        if (gameInProgress) {
            GameData::_prevData->_prevRideIndexList = {std::vector<std::int32_t>(16, 0)};
            GameData::_prevData->_prevRideIndexList[0][5] = 2;
            GameData::_prevData->_prevScoreList = {0};
        }
        PlayerStatistics& local = *GameData::_playerStat;
        local._countryDifficulty = {DS::Master, DS::None, DS::None};
        local._countryFoundTier = {10, 0, 0};
        local._selectedCountry = Country::Egypt;
        local._undoItemCount = 3;
        local._lastChangedTime = 100;
        // Another machine cleared the USA later and plays China now.
        PlayerStatistics other = local;
        other._countryDifficulty = {DS::Normal, DS::Expert, DS::Normal};
        other._countryFoundTier = {6, 11, 2};
        other._selectedCountry = Country::China;
        other._undoItemCount = 12;
        other._lastChangedTime = 200;

        EXPECT_TRUE(GameData::JoinRecord(other));
        const PlayerStatistics& joined = *GameData::_playerStat;
        EXPECT_EQ(joined._countryDifficulty, (std::vector{DS::Master, DS::Expert, DS::Normal}));
        EXPECT_EQ(joined._countryFoundTier, (std::vector<std::int32_t>{10, 11, 2}));
        EXPECT_EQ(joined._undoItemCount, 12);
        EXPECT_EQ(joined._lastChangedTime, 200);
        EXPECT_EQ(joined._selectedCountry, gameInProgress ? Country::Egypt : Country::China);
        EXPECT_EQ(Stored(), joined) << "stored at once";
        EXPECT_FALSE(GameData::JoinRecord(other)) << "a second join changes nothing";
    }
}

}  // namespace
}  // namespace tg
