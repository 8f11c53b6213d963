// The window's habits through the program, headless: minimised, the music holds and comes back
// with the window; losing the keyboard's focus to another program pauses a game, but not the
// map.
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

class WindowHabitsRun : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("window-habits"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Each moment gets a file of its own, d0.json, d1.json and so on, so one run can record
    // several.
    std::filesystem::path Dump(int i) const { return dir / ("d" + std::to_string(i) + ".json"); }
    std::filesystem::path dir;
};

// Whether the looping track (the music) plays and is held.
std::string Music(const nlohmann::json& j) {
    // The first looping voice decides and one-shot sounds are passed over. "none" keeps a track
    // that has stopped apart from one that is only held.
    for (const auto& v : j["voices"])
        if (v["loop"] == true) return v["paused"] == true ? "held" : "playing";
    return "none";
}

TEST_F(WindowHabitsRun, MinimisingHoldsTheMusicAndLosingFocusPausesAGame) {
    // One run gives all four moments: at the start, in the background, restored, and after the
    // focus is lost. Dump 2 has to come before "focus lost", or its empty panel list could not
    // show that the background switch alone opens nothing.
    const test::GameRun run =
        test::RunScript(dir,
                        "pref int IsTutorialClear 1\nwait 1\ndump " + Dump(0).string() +
                            "\nbackground on\nwait 0.5\ndump " + Dump(1).string() +
                            "\nbackground off\nwait 0.5\ndump " + Dump(2).string() +
                            "\nfocus lost\nwait 0.5\ndump " + Dump(3).string() + "\n",
                        {"--scene", "InGameScene", "--country", "Egypt"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json d[4];
    for (int i = 0; i < 4; ++i) {
        d[i] = test::ReadJson(Dump(i));
        // A discarded value is the JSON library's mark for text that did not parse; stopping here
        // shows the program's output instead of a confusing failure on a missing key.
        ASSERT_FALSE(d[i].is_discarded()) << run.output;
    }
    EXPECT_EQ(Music(d[0]), "playing");
    EXPECT_EQ(Music(d[1]), "held") << "minimised";
    EXPECT_EQ(Music(d[2]), "playing") << "restored";
    EXPECT_EQ(d[2]["panels"], nlohmann::json::array()) << "minimising alone opens nothing";
    EXPECT_EQ(d[3]["panels"], nlohmann::json::array({"InGamePauseUI"}));
}

TEST_F(WindowHabitsRun, LosingFocusOnTheMapOpensNothing) {
    const test::GameRun run =
        test::RunScript(dir,
                        "wait 0.5\nkey Return\nwait 0.5\nkey Return\nwait 4.5\nfocus lost\n"
                        "wait 0.5\ndump " +
                            Dump(0).string() + "\n",
                        {"--clock", "2026/12/25 14:00:00"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto j = test::ReadJson(Dump(0));
    ASSERT_FALSE(j.is_discarded()) << run.output;
    // The scene is checked too, because an empty panel list would prove nothing if the run had not
    // reached the map.
    EXPECT_EQ(j["scene"], "WorldScene");
    EXPECT_EQ(j["panels"], nlohmann::json::array());
}

}  // namespace
}  // namespace tg
