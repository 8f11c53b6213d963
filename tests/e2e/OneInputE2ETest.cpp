// Each input alone through the program, from a fresh data folder: the keyboard with Tab, the
// keyboard with the arrows, and a game controller with its d-pad. Each one chooses to play as a
// guest, opens the cards and plays Egypt to a win (the testing key Z raises the landmark),
// goes back to the map, opens the settings, picks another language and lands on the map again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

// How one input moves the focus on, presses, goes back and swipes the board.
struct OneInput {
    const char* name;
    const char* next;
    const char* press;
    const char* back;
    const char* swipeDown;
    const char* swipeLeft;
    const char* swipeUp;
};

void PrintTo(const OneInput& in, std::ostream* os) {
    *os << in.name;
}

std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\n";
    return out;
}

std::string Script(const OneInput& in, const std::string& dump) {
    const std::string next = in.next, press = std::string(in.press) + "\n";
    return
        // The sign-in screen opens on "Play as Guest", its question on its OK.
        "wait 0.5\n" + press + "wait 0.5\n" + press +
        "wait 4.5\n"  // the logo, then the opening
        // The map opens on the country's button; the cards play the middle one.
        + press + "wait 1\n" + press + "wait 2\n" + in.back +
        "\n"  // the first game's tutorial closes
        "wait 0.5\nkey Z\nwait 0.5\n" +
        in.swipeDown + "\nwait 0.5\n" + in.swipeLeft + "\nwait 0.5\n" + in.swipeUp +
        "\nwait 7\n"
        // The result opens on Restart; the world map is the next button.
        + Repeat(next, 1) + press +
        "wait 12\n"
        // On the map: the country's button, the missions, then the settings at the top.
        + Repeat(next, 2) + press +
        "wait 1\n"
        // In the settings: close, music, sound, then the language.
        + Repeat(next, 3) + press +
        "wait 1\n"
        // The list opens on the language in use: the next one.
        + Repeat(next, 1) + press + "wait 2\ndump " + dump + "\n";
}

class OneInputRun : public ::testing::TestWithParam<OneInput> {
protected:
    void SetUp() override { dir = test::MakeTempDir("one-input"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_P(OneInputRun, ReachesAGameWinsItAndChangesTheLanguage) {
    const auto dump = dir / "end.json";
    const test::GameRun run = test::RunScript(dir, Script(GetParam(), dump.string()),
                                              {"--clock", "2026/12/25 14:00:00", "--testing-keys"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto j = test::ReadJson(dump);
    ASSERT_FALSE(j.is_discarded()) << run.output;
    EXPECT_EQ(j["scene"], "WorldScene");
    EXPECT_EQ(j["record"]["_countryDifficulty"], nlohmann::json::array({2, 1, 0}))
        << "the game was won";
    ASSERT_TRUE(j["prefs"].contains("LocalizationIndex")) << j["prefs"].dump();
    EXPECT_NE(j["prefs"]["LocalizationIndex"], 42) << "another language than English";
    EXPECT_EQ(j["panels"], nlohmann::json::array()) << "back on the map";
    EXPECT_EQ(j["ui"]["focus"], "WorldMainCanvas/WorldMainUI/BottomUIAnchor/CountrySelectButton");
}

INSTANTIATE_TEST_SUITE_P(Inputs, OneInputRun,
                         ::testing::Values(OneInput{"Tab", "key Tab", "key Return", "key Escape",
                                                    "key Down", "key Left", "key Up"},
                                           OneInput{"Arrows", "key Down", "key Return",
                                                    "key Escape", "key Down", "key Left", "key Up"},
                                           OneInput{"Pad", "pad DpadDown", "pad A", "pad B",
                                                    "pad DpadDown", "pad DpadLeft", "pad DpadUp"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tg
