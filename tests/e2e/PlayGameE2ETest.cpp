/*
 * Runs the game as a separate program on short input scripts and judges it by the JSON state it
 * dumps, covering a win, the back key, resuming a game and the testing keys. A script sets up
 * prefs or a stored board, sends input, waits for it to settle and then writes the dump. The exit
 * code is checked first, then that the dump parsed, and only then its fields, so a failed run
 * reports its output. Runs given the same folder share their saved data.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/RunGame.h"
#include "support/StoredGamePref.h"

namespace tg {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts in its own folder without
// saved data. TearDown also runs after a failed ASSERT, which only leaves the test body.
class PlayGameRun : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("play"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(PlayGameRun, ASwipeBuildsTheLandmarkAndTheWinIsRecorded) {
    // Tier-7 blocks at the corner along both axes: the swipe towards the first row makes an 8,
    // Egypt's landmark at Normal.
    std::vector<std::int32_t> tiers(16, 0);
    // Indices count as i * 4 + j, so these are tiles (0,0), (0,1) and (1,0). One swipe can pair
    // the corner with only one neighbour: 7 and 7 give 8 and the other 7 stays, so the highest
    // tier is 8.
    tiers[0] = tiers[1] = tiers[4] = 7;
    auto dump = dir / "won.json";
    auto run =
        test::RunScript(dir,
                        test::StoredGamePref({tiers}) +
                            "pref int IsTutorialClear 1\n"
                            "wait 0.5\nswipe Lower\nwait 4\ndump " +
                            dump.string() + "\n",
                        {"--scene", "InGameScene", "--country", "Egypt", "--difficulty", "Normal"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto j = test::ReadJson(dump);
    ASSERT_FALSE(j.is_discarded()) << run.output;
    EXPECT_EQ(j["board"]["maxTier"], 8) << j["board"].dump();
    EXPECT_EQ(j["record"]["_countryDifficulty"], nlohmann::json::array({2, 1, 0})) << j["record"];
    EXPECT_EQ(j["prefs"]["IsClearAction"], 1);
    // Searched as text, so it is enough that some open panel has "Result" in its name.
    auto panels = j["panels"].dump();
    EXPECT_NE(panels.find("Result"), std::string::npos) << panels;
}

TEST_F(PlayGameRun, TheBackKeyRightAfterTheStartWaitsForTheFirstGamesGuide) {
    // IsTutorialClear is left unset here, because the guide must open. The first Escape comes two
    // frames in, the second closes the guide and the third opens the pause panel.
    const auto early = dir / "early.json", later = dir / "later.json";
    auto run = test::RunScript(dir,
                               "frames 2\nkey Escape\nwait 1.5\ndump " + early.string() +
                                   "\nkey Escape\nwait 1\nkey Escape\nwait 1\ndump " +
                                   later.string() + "\n",
                               {"--scene", "InGameScene", "--country", "Egypt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto a = test::ReadJson(early), b = test::ReadJson(later);
    ASSERT_FALSE(a.is_discarded() || b.is_discarded()) << run.output;
    EXPECT_EQ(a["panels"], nlohmann::json::array({"TutorialUI"})) << "the guide alone, no pause";
    EXPECT_EQ(b["panels"], nlohmann::json::array({"InGamePauseUI"}))
        << "once the guide is closed the back key pauses";
}

TEST_F(PlayGameRun, AGameSentToTheBackgroundResumesInTheNextRun) {
    auto first = dir / "first.json", second = dir / "second.json";
    auto run = test::RunScript(dir,
                               "pref int IsTutorialClear 1\nwait 0.5\nswipe Lower\nswipe Left\n"
                               "swipe Lower\nswipe Right\nbackground\ndump " +
                                   first.string() + "\n",
                               {"--scene", "InGameScene", "--country", "USA"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Same folder and no stored board in the script: the board can only come from what the first
    // run saved.
    run = test::RunScript(dir, "wait 0.5\ndump " + second.string() + "\n",
                          {"--scene", "InGameScene", "--country", "USA"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto a = test::ReadJson(first), b = test::ReadJson(second);
    ASSERT_FALSE(a.is_discarded());
    ASSERT_FALSE(b.is_discarded());
    // More than one snapshot shows that the swipes were played; otherwise two untouched games
    // might agree.
    EXPECT_GT(a["board"]["snapshotCount"].get<int>(), 1);
    EXPECT_EQ(b["board"]["tiers"], a["board"]["tiers"]);
    EXPECT_EQ(b["board"]["snapshotCount"], a["board"]["snapshotCount"]);
}

TEST_F(PlayGameRun, TheZKeyRaisesTheLandmarkOnlyWithTheTestingKeys) {
    test::Tiers tiers(16, 0);
    tiers[0] = 3;
    tiers[5] = 2;
    for (const bool testingKeys : {false, true}) {
        SCOPED_TRACE(testingKeys ? "--testing-keys" : "no testing keys");
        // Clears the prefs and the saved game of the previous pass, so that neither can affect the
        // next.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        auto dump = dir / "z.json";
        std::vector<std::string> args = {"--scene", "InGameScene",  "--country",
                                         "Egypt",   "--difficulty", "Normal"};
        if (testingKeys) args.push_back("--testing-keys");
        auto run = test::RunScript(dir,
                                   test::StoredGamePref({tiers}) +
                                       "pref int IsTutorialClear 1\n"
                                       "wait 0.5\nkey Z\nkey Up\nwait 4\ndump " +
                                       dump.string() + "\n",
                                   args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto j = test::ReadJson(dump);
        ASSERT_FALSE(j.is_discarded()) << run.output;
        // Without the flag the 3 on tile (0,0) and the 2 on tile (1,1) cannot merge, so one swipe
        // leaves 3 as the highest.
        EXPECT_EQ(j["board"]["maxTier"], testingKeys ? 8 : 3) << j["board"].dump();
        // The default of 0 covers a dump without this key, which [] would give as null, not equal
        // to 0.
        EXPECT_EQ(j["prefs"].value("IsClearAction", 0), testingKeys ? 1 : 0);
    }
}

TEST_F(PlayGameRun, TheHelpNamesTheTestingKeys) {
    auto run = test::RunGame({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--testing-keys"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tg
