// The board's script commands and dump sections, run in this process through the script runner.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "model/GameData.h"
#include "support/BoardFixture.h"
#include "ui/play/BoardAutomation.h"

namespace tg {
namespace {

using json = nlohmann::json;

// Plays short scripts through the real script runner and checks the JSON state dump that results.
// Play() loads a script, advances it from a frame hook and returns the runner's error, so an empty
// string means success. Since a finished script ends the run, EndRun() resets the application
// afterwards, between cases as well as in TearDown. Board lists are compared in one flat order,
// column by column, the same order in which games are stored.
class BoardAutomationTest : public test::BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        ScriptRunner::RegisterBuiltins();
        RegisterBoardAutomation();
        ForgetLoaded();  // board-start loads what the application manager would have loaded
    }
    void TearDown() override {
        // Comes before the base TearDown, so that the fixture takes down a live empty scene and
        // not a run that has already ended.
        EndRun();
        BoardFixture::TearDown();
    }

    // The runner ends the run when its script is done: shut it down and start an empty scene,
    // as a new run of the program would.
    static void EndRun() {
        App::Shutdown();
        // The scene is registered anew after the shutdown, because LoadScene needs to find it by
        // name.
        SceneManager::Register("Test", [] {});
        SceneManager::LoadScene("Test");
        ForgetLoaded();
    }

    // Plays `script` to its end; returns the runner's error (empty when it ran through).
    std::string Play(const std::string& script) {
        ScriptRunner runner;
        if (!runner.LoadText(script)) return runner.error();
        // The hook holds a reference to the local runner, so it has to be removed before this
        // method returns.
        const int hook = App::AddHook(FramePhase::BeforeFrame, [&] { runner.Advance(); });
        // The limit of 600 frames turns a script that never ends into an error message instead of
        // a hang.
        for (int f = 0; f < 600 && !runner.finished(); ++f) App::RunFrame(kDt);
        App::RemoveHook(hook);
        return runner.finished() ? runner.error() : "the script did not finish";
    }
    json Dump() { return StateDump::Build(); }
    // The dump holds rows of columns, while the flat list runs up each column in turn: column i,
    // row j lands at i * 4 + j. The bottom right cell, column 3 and row 0, is therefore at index
    // 12.
    static std::vector<int> Flatten(const json& rows) {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) out.push_back(rows[j][i].get<int>());
        return out;
    }
};

TEST_F(BoardAutomationTest, BoardStartDealsAFreshGameAndTheDumpShowsIt) {
    ASSERT_EQ(Play("board-start\n"), "");
    const json j = Dump();
    const json& board = j["board"];
    ASSERT_TRUE(board.is_object()) << j.dump();
    ASSERT_EQ(board["tiers"].size(), 4u);
    const std::vector<int> tiers = Flatten(board["tiers"]);
    EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 1), 2);
    EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 0), 14);
    EXPECT_EQ(board["maxTier"], 1);
    EXPECT_EQ(board["landmarkTier"], 8);
    EXPECT_EQ(board["movable"], true);
    EXPECT_EQ(board["snapshotCount"], 1);
    ASSERT_EQ(j["snapshots"]["_prevRideIndexList"].size(), 1u);
    // The first snapshot is the dealt board itself, and it uses the flat column order without
    // conversion.
    EXPECT_EQ(j["snapshots"]["_prevRideIndexList"][0].get<std::vector<int>>(), tiers);
    EXPECT_EQ(j["snapshots"]["_prevScoreList"], json::array({0}));
    const json& record = j["record"];
    EXPECT_EQ(record["_countryDifficulty"], json::array({1, 0, 0}));
    EXPECT_EQ(record["_countryFoundTier"], json::array({1, 0, 0})) << "dealing found tier 1";
    EXPECT_EQ(record["_selectedCountry"], 0);
    EXPECT_EQ(record["_selectedDifficulty"], 1);
    EXPECT_EQ(record["_undoItemCount"], 3);
    EXPECT_EQ(record["_isShowSortAd"], false);
}

TEST_F(BoardAutomationTest, BoardMoveSwipesThenSpawnsAndKeepsASnapshot) {
    // A stored game in the USA at Expert: one row of 2 2 0 0 along the bottom.
    ResetRecord();
    Record()._selectedCountry = Country::USA;
    Record()._selectedDifficulty = Enums::DifficultyState::Expert;
    // Indices 0 and 4 are the bottom cells of columns 0 and 1, which gives the row 2 2 0 0. With a
    // stored game board-start resumes it and deals nothing.
    StoreGame({2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    ASSERT_EQ(Play("board-start\nboard-move Right\n"), "");
    const json j = Dump();
    const std::vector<int> tiers = Flatten(j["board"]["tiers"]);
    EXPECT_EQ(tiers[3 * 4 + 0], 3) << "the pair merged into the right corner";
    EXPECT_EQ(std::count_if(tiers.begin(), tiers.end(), [](int t) { return t > 0; }), 2)
        << "the merged block and the spawned one";
    // One snapshot from the start and one from the move.
    EXPECT_EQ(j["board"]["snapshotCount"], 2);
    EXPECT_EQ(j["board"]["landmarkTier"], 12);
    // The newest snapshot equals the board after the move, the spawned block included.
    EXPECT_EQ(j["snapshots"]["_prevRideIndexList"].back().get<std::vector<int>>(), tiers);
    EXPECT_EQ(j["record"]["_countryFoundTier"][1], 3);
}

TEST_F(BoardAutomationTest, ASwipeThatChangesNothingSpawnsNothing) {
    ResetRecord();
    // Index 15 is column 3, row 3, the upper right corner, so neither of the two swipes can move
    // the block.
    StoreGame({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5});
    ASSERT_EQ(Play("board-start\nboard-move Upper\nboard-move Right\n"), "");
    const json j = Dump();
    EXPECT_EQ(Flatten(j["board"]["tiers"])[15], 5);
    EXPECT_EQ(j["board"]["snapshotCount"], 1);
    EXPECT_EQ(j["board"]["blocksInUse"], 1);
}

TEST_F(BoardAutomationTest, WrongUseStopsTheScriptWithAClearMessage) {
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"board-move Upper\n", "script line 1: board-move: no board; run board-start first"},
        {"board-start\nboard-move Sideways\n",
         "script line 2: expected: board-move Upper|Left|Right|Lower"},
        {"board-start\nboard-move\n", "script line 2: expected: board-move Upper|Left|Right|Lower"},
        {"board-start now\n", "script line 1: expected: board-start"},
        {"board-start\nboard-start\n", "script line 2: board-start: a board is already running"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Play(c.script), c.error) << c.script;
        EndRun();
    }
}

TEST_F(BoardAutomationTest, WithoutABoardTheSectionIsNull) {
    // No board-start runs here to load the record, so the test loads it itself.
    GameData::LoadData();
    EXPECT_TRUE(Dump()["board"].is_null());
    EXPECT_TRUE(Dump()["snapshots"].is_null());
    EXPECT_TRUE(Dump()["record"].is_object());
}

}  // namespace
}  // namespace tg
