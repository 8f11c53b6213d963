// The gift panel through the program: opened on the world screen at a pinned 19:05 after a
// window stored to end at 18:59, it finds a new window ending the next day at 19:00 and every
// gift free; one gift taken is counted, saved and reported as taken on the world map. In a
// game, the balloon touched on its first crossing gives a bundle.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

class GiftsRun : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("gifts"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(GiftsRun, APanelOpenedAfterTheWindowEndedStartsTheNextOneAndGivesAGift) {
    const auto opened = dir / "opened.json", taken = dir / "taken.json";
    const std::string script =
        "pref int LogInType 2\n"  // a guest from before: no login screen
        "pref int AdGiftCount 5\n"
        "pref string AdGiftRefreshTime \"2026/12/25 18:59:00\"\n"
        "wait 4.5\n"  // the logo, then the opening
        "click WorldMainCanvas/WorldMainUI/BottomUIAnchor/AdGiftButton\n"
        "wait 0.5\n"
        "dump " +
        opened.string() +
        "\n"
        "click PanelUI/GiftUI/Card/GiftButton_0\n"
        "wait 0.5\n"
        "click PopupUI/PopupUI/Card/OkButton\n"
        "wait 0.5\n"
        "dump " +
        taken.string() + "\n";
    const test::GameRun run = test::RunScript(dir, script, {"--clock", "2026/12/25 19:05:00"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto first = test::ReadJson(opened);
    ASSERT_FALSE(first.is_discarded()) << run.output;
    EXPECT_EQ(first["prefs"]["AdGiftCount"], 0);
    EXPECT_EQ(first["prefs"]["AdGiftRefreshTime"], "2026/12/26 19:00:00");
    EXPECT_NE(std::find(first["panels"].begin(), first["panels"].end(), "GiftUI"),
              first["panels"].end());

    const auto j = test::ReadJson(taken);
    ASSERT_FALSE(j.is_discarded()) << run.output;
    EXPECT_EQ(j["prefs"]["AdGiftCount"], 1);
    EXPECT_NE(std::find(j["panels"].begin(), j["panels"].end(), "ItemCountUI"), j["panels"].end());
    int gifts = 0;
    for (const auto& e : j["analytics"])
        if (e["event"] == "ad_gift") {
            ++gifts;
            EXPECT_EQ(e["params"]["show_place"], "world");
        }
    EXPECT_EQ(gifts, 1);
    // The item is in the saved record: one more than a new player's three of each kind.
    const auto& r = j["record"];
    EXPECT_EQ(r["_undoItemCount"].get<int>() + r["_cleanerItemCount"].get<int>() +
                  r["_clearLowTierItemCount"].get<int>() + r["_magicStickItemCount"].get<int>(),
              13);
}

TEST_F(GiftsRun, TheBalloonTouchedOnItsFirstCrossingGivesABundle) {
    const auto out = dir / "balloon.json";
    const std::string script =
        "pref int IsTutorialClear 1\n"
        "wait 186\n"  // three minutes away, then a few seconds into the crossing
        "click PlaySceneUI/AdBalloonTouch\n"
        "wait 0.5\n"
        "click PopupUI/PopupUI/Card/OkButton\n"
        "wait 0.5\n"
        "dump " +
        out.string() + "\n";
    const test::GameRun run =
        test::RunScript(dir, script, {"--scene", "InGameScene", "--fixed-dt", "0.05"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto j = test::ReadJson(out);
    ASSERT_FALSE(j.is_discarded()) << run.output;
    int shown = 0;
    for (const auto& e : j["analytics"])
        if (e["event"] == "adbaloon") {
            ++shown;
            EXPECT_EQ(e["params"]["is_show"], "true");
        }
    EXPECT_EQ(shown, 1);
    EXPECT_NE(std::find(j["panels"].begin(), j["panels"].end(), "ItemCountUI"), j["panels"].end());
    const auto& r = j["record"];
    const int gained = r["_undoItemCount"].get<int>() + r["_cleanerItemCount"].get<int>() +
                       r["_clearLowTierItemCount"].get<int>() +
                       r["_magicStickItemCount"].get<int>() - 12;
    EXPECT_TRUE(gained == 1 || gained == 2 || gained == 4) << gained;
}

}  // namespace
}  // namespace tg
