// The items through the program: the HUD's buttons follow the board after every item, and an
// item pressed while a swipe settles waits for nothing and changes nothing.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/RunGame.h"
#include "support/StoredGamePref.h"

namespace tg {
namespace {

using test::Tiers;

const std::vector<std::string> kEgyptNormal = {"--scene", "InGameScene",  "--country",
                                               "Egypt",   "--difficulty", "Normal"};
const std::string kHud = "PlaySceneUI/PlaySceneUI/BottomUI/";

// The board of a dump in snapshot order.
Tiers BoardOf(const nlohmann::json& dump) {
    Tiers out(16, 0);
    const auto& tiers = dump["board"]["tiers"];  // tiers[j][i] is tile (i, j)
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out[static_cast<std::size_t>(i * 4 + j)] = tiers[j][i];
    return out;
}

class ItemRun : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("items"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Runs `commands` on a stored game of `boards`, then dumps; the dump, or null on failure.
    nlohmann::json Play(const std::vector<Tiers>& boards, const std::string& commands) {
        const auto dump = dir / "state.json";
        const auto run = test::RunScript(dir,
                                         test::StoredGamePref(boards) +
                                             "pref int IsTutorialClear 1\nwait 0.5\n" + commands +
                                             "dump " + dump.string() + "\n",
                                         kEgyptNormal);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return run.exitCode == 0 ? test::ReadJson(dump) : nlohmann::json();
    }
    std::filesystem::path dir;
};

TEST_F(ItemRun, AfterTheHammerTheBroomIsNotOfferedWhenItWouldEmptyTheBoard) {
    Tiers board(16, 0);
    board[0] = 3;
    board[1] = 1;
    board[2] = 2;
    const auto j = Play({board}, "click " + kHud + "CleanerItemButton\nwait 0.6\ntap-tile 0 0\n");
    ASSERT_TRUE(j.is_object());
    board[0] = 0;
    EXPECT_EQ(BoardOf(j), board);
    const auto& items = j["hud"]["items"];
    EXPECT_EQ(items["ClearLowTier"]["interactable"], false) << items;
    EXPECT_EQ(items["Undo"]["interactable"], true) << items;
    EXPECT_EQ(items["Cleaner"]["interactable"], true) << items;
}

TEST_F(ItemRun, UndoAndBroomPressedWhileASwipeSettlesChangeNothing) {
    // A 3 and a 1 in the middle of the board: the drag moves both.
    Tiers s0(16, 0);
    s0[5] = 3;
    Tiers s1 = s0;
    s1[10] = 1;
    const auto j =
        Play({s0, s1},
             "pointer down 375 700\nframes 1\npointer move 295 620\nframes 1\n"
             "pointer up 295 620\nclick " +
                 kHud + "UndoItemButton\nclick " + kHud + "ClearLowTierItemButton\nwait 1\n");
    ASSERT_TRUE(j.is_object());
    const auto& list = j["snapshots"]["_prevRideIndexList"];
    ASSERT_EQ(list.size(), 3u) << list;
    EXPECT_EQ(list[1].get<Tiers>(), s1);
    EXPECT_EQ(list[2].get<Tiers>(), BoardOf(j)) << "the board is the swipe with its spawn";
    EXPECT_EQ(j["hud"]["items"]["Undo"]["count"], "3");
    EXPECT_EQ(j["hud"]["items"]["ClearLowTier"]["count"], "3");
}

}  // namespace
}  // namespace tg
