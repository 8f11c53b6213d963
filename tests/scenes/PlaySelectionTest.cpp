// The command line's choice of country and difficulty: written into the record as the world
// map would, a stale interrupted game dropped, and a bad name refused without touching anything.
#include <gtest/gtest.h>

#include <string>

#include "model/GameData.h"
#include "scenes/PlaySelection.h"
#include "support/GameFixture.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

struct SelectionCase {
    const char* name;
    const char* country;
    const char* difficulty;
    bool ok;
    Country countryAfter;
    DifficultyState difficultyAfter;
    const char* errorMentions;  // for a refused choice
};

class PlaySelectionTest : public test::GameFixture,
                          public ::testing::WithParamInterface<SelectionCase> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A game of Egypt at Normal was interrupted.
        GameData::_playerStat->_selectedCountry = Country::Egypt;
        GameData::_playerStat->_selectedDifficulty = DifficultyState::Normal;
        GameData::_prevData->_prevRideIndexList = {std::vector<std::int32_t>(16, 0)};
        GameData::_prevData->_prevRideIndexList[0][5] = 4;
        GameData::_prevData->_prevScoreList = {0};
    }
};

TEST_P(PlaySelectionTest, WritesTheChoiceOrRefusesIt) {
    const SelectionCase& c = GetParam();
    std::string error;
    EXPECT_EQ(PlaySelection::Apply(c.country, c.difficulty, error), c.ok);
    const PlayerStatistics& record = *GameData::_playerStat;
    EXPECT_EQ(record._selectedCountry, c.countryAfter);
    EXPECT_EQ(record._selectedDifficulty, c.difficultyAfter);
    const bool changed =
        c.countryAfter != Country::Egypt || c.difficultyAfter != DifficultyState::Normal;
    // The interrupted game belongs to the old choice: it goes only when the choice changes.
    EXPECT_EQ(GameData::_prevData->_prevRideIndexList.empty(), changed);
    if (c.ok) {
        EXPECT_TRUE(error.empty());
        if (changed) {
            EXPECT_EQ(GameData::GetSelectedDifficulty(c.countryAfter), c.difficultyAfter);
        }
    } else {
        EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PlaySelectionTest,
    ::testing::Values(
        SelectionCase{"Nothing", "", "", true, Country::Egypt, DifficultyState::Normal, ""},
        SelectionCase{"Both", "usa", "Expert", true, Country::USA, DifficultyState::Expert, ""},
        SelectionCase{"CountryOnly", "CHINA", "", true, Country::China, DifficultyState::Normal,
                      ""},
        SelectionCase{"DifficultyOnly", "", "master", true, Country::Egypt, DifficultyState::Master,
                      ""},
        SelectionCase{"SameAsBefore", "Egypt", "Normal", true, Country::Egypt,
                      DifficultyState::Normal, ""},
        SelectionCase{"UnknownCountry", "Atlantis", "Expert", false, Country::Egypt,
                      DifficultyState::Normal, "--country"},
        SelectionCase{"NoneIsNoCountry", "None", "", false, Country::Egypt, DifficultyState::Normal,
                      "--country"},
        SelectionCase{"UnknownDifficulty", "usa", "AllClear", false, Country::Egypt,
                      DifficultyState::Normal, "--difficulty"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tg
