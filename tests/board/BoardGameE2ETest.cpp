// Headless runs of the built game's play scene on prepared saves: a stored game that shows no
// block, and autoplay meeting a dead end with only a targeted item left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "model/Base64.h"
#include "model/GameData.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

using json = nlohmann::json;
using Snapshot = std::vector<std::int32_t>;

// The stored text of a snapshot list holding one board (tiers in snapshot order).
std::string StoredGame(const Snapshot& tiers) {
    PrevData prev;
    prev._prevRideIndexList = {tiers};
    prev._prevScoreList = {0};
    auto bytes = GameData::ObjectToByteArray(prev);
    EXPECT_TRUE(bytes.ok());
    return Base64::Encode(bytes.value());
}

class BoardGameE2E : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("board-game"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Plays `script` in Egypt's play scene after storing `stored` as the game in progress, and
    // returns the dump taken at its end.
    json Play(const Snapshot& stored, const std::string& script) {
        const auto dump = dir / "end.json";
        run = test::RunScript(dir,
                              "pref string PrevData " + StoredGame(stored) +
                                  "\npref int IsTutorialClear 1\nwait 0.5\n" + script + "dump " +
                                  dump.string() + "\n",
                              {"--scene", "InGameScene", "--country", "Egypt"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        json j = test::ReadJson(dump);
        EXPECT_FALSE(j.is_discarded()) << run.output;
        return j;
    }

    std::filesystem::path dir;
    test::GameRun run;
};

TEST_F(BoardGameE2E, AStoredGameThatShowsNoBlockResumesAsANewGame) {
    Snapshot unshowable(16, 0);
    unshowable[5] = 99;
    for (const Snapshot& stored : {Snapshot(16, 0), unshowable}) {
        const json j = Play(stored, "swipe Lower\nswipe Left\n");
        ASSERT_TRUE(j["board"].is_object()) << run.output;
        EXPECT_NE(run.output.find("a new game is dealt"), std::string::npos) << run.output;
        EXPECT_GE(j["board"]["blocksInUse"].get<int>(), 2) << j["board"].dump();
        const json& snapshots = j["snapshots"]["_prevRideIndexList"];
        ASSERT_FALSE(snapshots.empty());
        EXPECT_EQ(j["snapshots"]["_prevScoreList"].size(), snapshots.size());
        for (const json& s : snapshots)
            EXPECT_NE(s.get<Snapshot>(), stored) << "the broken game is gone";
    }
}

TEST_F(BoardGameE2E, AutoplayLeavesTheDeadEndPanelToUseTheHammer) {
    // Tiers 3 and 4 alternate: no move, nothing for the broom, no found tier for the magic
    // stick and one snapshot for undo; the hammer alone can help.
    Snapshot stuck(16);
    for (std::size_t k = 0; k < stuck.size(); ++k)
        stuck[k] = 3 + static_cast<int>(k / 4 + k % 4) % 2;
    const json j = Play(stuck, "autoplay 3 items\n");
    EXPECT_EQ(run.output.find("was not taken"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("PlaySceneManager: no more move"), std::string::npos) << run.output;
    EXPECT_GE(j["autoplay"]["items"].get<int>(), 1) << j["autoplay"].dump();
    EXPECT_LT(j["record"]["_cleanerItemCount"].get<int>(), 3) << "the hammer was used";
    EXPECT_EQ(j["autoplay"]["ended"], "swipe limit reached") << j["autoplay"].dump();
}

}  // namespace
}  // namespace tg
