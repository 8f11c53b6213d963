// The whole loop through the program, from a fresh data folder: the guest choice, the world
// screen's buttons
// lead to Egypt Normal, the back key closes the first game's tutorial, the testing key Z puts the
// landmark on the board, the result panel leads back to the world, and the world plays the clear
// sequence.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

class WorldLoopRun : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("world"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(WorldLoopRun, TheButtonsLeadToAGameAndTheWinBackToTheWorld) {
    const auto cards = dir / "cards.json", back = dir / "back.json";
    const std::string script =
        // A first start asks how to play: as a guest.
        "wait 0.5\nclick LogInCanvas/LogInUI/Card/GuestLogInButton\n"
        "wait 0.5\nclick PopupUI/PopupUI/Card/OkButton\n"
        "wait 4.5\n"  // the logo, then the opening
        "click WorldMainCanvas/WorldMainUI/BottomUIAnchor/CountrySelectButton\n"
        "wait 1\n"
        "dump " +
        cards.string() + "\n" + test::kWinFirstGameScript + "dump " + back.string() + "\n";
    const test::GameRun run =
        test::RunScript(dir, script, {"--clock", "2026/12/25 14:00:00", "--testing-keys"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto first = test::ReadJson(cards);
    ASSERT_FALSE(first.is_discarded()) << run.output;
    EXPECT_EQ(first["scene"], "WorldScene");
    EXPECT_EQ(first["record"]["_countryDifficulty"], nlohmann::json::array({1, 0, 0}));

    const auto j = test::ReadJson(back);
    ASSERT_FALSE(j.is_discarded()) << run.output;
    EXPECT_EQ(j["scene"], "WorldScene");
    EXPECT_EQ(j["record"]["_countryDifficulty"], nlohmann::json::array({2, 1, 0}));
    EXPECT_EQ(j["prefs"]["IsClearAction"], 0);
    EXPECT_EQ(j["prefs"]["SelectedDifficulty_Egypt"], 1);
    int clears = 0;
    for (const auto& e : j["analytics"])
        if (e["event"] == "clear_event") {
            ++clears;
            EXPECT_EQ(e["params"]["country"], "egypt");
            EXPECT_EQ(e["params"]["difficulty"], "normal");
        }
    EXPECT_EQ(clears, 1);
    // The carousel moved on to the country the win opened.
    EXPECT_EQ(j["record"]["_selectedCountry"], 1);
}

}  // namespace
}  // namespace tg
