// Soak: autoplay through many seeded games in every country and difficulty, items used at
// random, with the board's rules checked after every swipe and every item, and no error line.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "PlaySceneFixture.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "ui/play/BoardAutomation.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;
using test::Tiers;

// Coarser frames than the other scene tests: the same waits, fewer frames to run.
constexpr double kSoakDt = 0.05;
constexpr int kGames = 48;
constexpr int kSwipesPerGame = 300;

class PlaySoakTest : public test::PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        UseScripts();
    }
    std::string Play(const std::string& script) { return PlayScript(script, 200000, kSoakDt); }
    // A new run of the program: everything of the last one is gone but the record.
    static void Restart() {
        App::Shutdown();
        SceneManager::Register("Test", [] {});
        SceneManager::LoadScene("Test");
    }
};

TEST_F(PlaySoakTest, SeededGamesKeepTheBoardSoundThroughSwipesAndItems) {
    const struct {
        Country country;
        DifficultyState difficulty;
    } selections[] = {
        {Country::Egypt, DifficultyState::Normal}, {Country::USA, DifficultyState::Normal},
        {Country::China, DifficultyState::Normal}, {Country::Egypt, DifficultyState::Expert},
        {Country::USA, DifficultyState::Master},   {Country::China, DifficultyState::Master},
    };
    std::map<std::string, int> actions;
    std::map<std::string, int> endings;
    bool broken = false;
    std::string brokenBy;
    SetAutoplayObserver([&](const std::string& action) {
        ++actions[action];
        if (broken) return;
        ExpectSettled(board);
        broken = HasFailure();
        if (broken) brokenBy = action;
    });

    for (int game = 0; game < kGames && !broken; ++game) {
        SCOPED_TRACE(testing::Message() << "game " << game);
        Restart();
        Random::InitState(1000u + static_cast<unsigned>(game));
        const auto& selection = selections[game % std::size(selections)];
        const int landmark =
            Constants::GetCountryLandmarkTier(selection.country, selection.difficulty);
        const auto c = static_cast<std::size_t>(selection.country);
        Record()._countryDifficulty = {DifficultyState::AllClear, DifficultyState::AllClear,
                                       DifficultyState::AllClear};
        // A long stock plays on; a short one, or none, lets games end at a dead end.
        const int stocks[] = {1000, 3, 0};
        const int stock = stocks[game % 3];
        Record()._undoItemCount = Record()._cleanerItemCount = stock;
        Record()._clearLowTierItemCount = Record()._magicStickItemCount = stock;
        Record()._countryFoundTier[c] = game % 3 == 0 ? landmark - 1 : 0;
        Prev() = PrevData{};
        if (game % 4 == 3) {
            // Close to the landmark, so wins come up too.
            Tiers near(16, 0);
            near[0] = near[4] = landmark - 1;
            near[5] = 3;
            StoreGame(near);
        }
        StartScene(selection.country, selection.difficulty);
        ASSERT_EQ(Play("autoplay " + std::to_string(kSwipesPerGame) + " items\n"), "");
        ++endings[StateDump::Build()["autoplay"]["ended"].get<std::string>()];
        EXPECT_FALSE(broken) << "the board broke after a " << brokenBy;
    }

    EXPECT_EQ(Debug::ErrorCount(), 0) << [] {
        std::string lines;
        for (const std::string& l : Debug::RecentLines(40)) lines += l + "\n";
        return lines;
    }();
    // The soak reached what it is for: long play, every item, and both ends of a game.
    EXPECT_GE(actions["swipe"], 2000);
    for (const char* item : {"undo", "broom", "hammer", "magic stick"})
        EXPECT_GT(actions[item], 0) << item;
    EXPECT_GT(endings["the game is won"], 0);
    EXPECT_GT(endings["no more move"], 0);
    for (const auto& [ending, games] : endings) RecordProperty("ended: " + ending, games);
    for (const auto& [action, count] : actions) RecordProperty(action, count);
}

}  // namespace
}  // namespace tg
