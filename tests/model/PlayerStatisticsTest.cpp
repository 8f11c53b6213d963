/*
 * Puts the landmark and found-tier questions to playable and unplayable selections and checks the
 * tiers returned together with the number of errors logged. Every case starts from the same
 * playable record and then applies its own change. Debug's error count carries over from case to
 * case, so the checks compare it before and after instead of expecting a total.
 */
#include "model/PlayerStatistics.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Debug.h"
#include "model/Constants.h"

namespace tg {
namespace {

using DS = Enums::DifficultyState;

// Every scene asks these two questions of the record; a selection that cannot be played gets
// one answer everywhere: 0 and an error line, never an exception.
TEST(PlayerStatisticsTest, SelectionQuestionsAnswerZeroWithAnErrorWhenUnplayable) {
    struct Case {
        const char* name;
        std::function<void(PlayerStatistics&)> change;
        int landmark;
        int found;
    };
    const Case cases[] = {
        {"USA at Expert", [](auto&) {}, 12, 7},
        {"China at Master",
         [](auto& p) {
             p._selectedCountry = Country::China;
             p._selectedDifficulty = DS::Master;
         },
         15, 3},
        {"no country", [](auto& p) { p._selectedCountry = Country::None; }, 0, 0},
        {"country past the enumeration", [](auto& p) { p._selectedCountry = Country{7}; }, 0, 0},
        {"no difficulty", [](auto& p) { p._selectedDifficulty = DS::None; }, 0, 7},
        {"all clear", [](auto& p) { p._selectedDifficulty = DS::AllClear; }, 0, 7},
        {"no found tier for the country", [](auto& p) { p._countryFoundTier.resize(1); }, 0, 0},
    };
    Debug::SetConsoleEnabled(false);
    Constants::InitConstant();
    for (const auto& c : cases) {
        PlayerStatistics p;
        p._countryDifficulty = {DS::AllClear, DS::Master, DS::Normal};
        // USA reads 7 and China 3 from this list. Cut to its first entry it holds nothing for USA,
        // and then the landmark question answers 0 as well.
        p._countryFoundTier = {13, 7, 3};
        p._selectedCountry = Country::USA;
        p._selectedDifficulty = DS::Expert;
        c.change(p);
        const int errors = Debug::ErrorCount();
        EXPECT_EQ(LandmarkTierOfSelection(p), c.landmark) << c.name;
        EXPECT_EQ(FoundTierOfSelection(p), c.found) << c.name;
        // The record as the save service holds it gives the same answers.
        EXPECT_EQ(LandmarkTierOfSelection(std::optional(p)), c.landmark) << c.name;
        EXPECT_EQ(FoundTierOfSelection(std::optional(p)), c.found) << c.name;
        // Each question is asked twice, of the plain record and of the optional, so one refused
        // question logs two errors: "no difficulty" refuses only the landmark and gives 2, "no
        // country" refuses both and gives 4.
        const int failed = (c.landmark == 0) + (c.found == 0);
        EXPECT_EQ(Debug::ErrorCount() - errors, 2 * failed) << c.name;
        EXPECT_EQ(SelectionProblem(p).empty(), c.landmark != 0) << c.name;
    }

    const int errors = Debug::ErrorCount();
    EXPECT_EQ(LandmarkTierOfSelection(std::optional<PlayerStatistics>()), 0);
    EXPECT_EQ(FoundTierOfSelection(std::optional<PlayerStatistics>()), 0);
    EXPECT_EQ(Debug::ErrorCount() - errors, 2);
    EXPECT_TRUE(Debug::RecentContains("no player record is loaded"));
}

}  // namespace
}  // namespace tg
