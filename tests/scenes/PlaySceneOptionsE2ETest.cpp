// The program started in the play scene with a game chosen on its command line: the board
// plays that country and difficulty, and a name that is no country or difficulty stops the
// program before anything starts, saying which option was wrong.
#include <gtest/gtest.h>

#include <string>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

TEST(PlaySceneOptionsE2ETest, TheChosenGameIsPlayed) {
    const auto dir = test::MakeTempDir("play-options");
    const auto dump = dir / "dump.json";
    const test::GameRun run =
        test::RunScript(dir, "frames 3\ndump " + dump.string() + "\nquit\n",
                        {"--scene", "InGameScene", "--country", "usa", "--difficulty", "Expert"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json j = test::ReadJson(dump);
    EXPECT_EQ(j["record"]["_selectedCountry"], 1) << j["record"];
    EXPECT_EQ(j["record"]["_selectedDifficulty"], 2) << j["record"];
    // The USA's Expert landmark is the capitol, tier 12; a new game deals two tier-1 blocks.
    EXPECT_EQ(j["board"]["landmarkTier"], 12) << j["board"];
    EXPECT_EQ(j["board"]["blocksInUse"], 2) << j["board"];
    std::filesystem::remove_all(dir);
}

struct BadOption {
    const char* name;
    const char* option;
    const char* value;
};

class PlaySceneBadOptionE2ETest : public ::testing::TestWithParam<BadOption> {};

TEST_P(PlaySceneBadOptionE2ETest, StopsBeforeStartingAndNamesTheOption) {
    const auto dir = test::MakeTempDir("play-bad-option");
    const test::GameRun run = test::RunScript(
        dir, "quit\n", {"--scene", "InGameScene", GetParam().option, GetParam().value});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(GetParam().option), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(GetParam().value), std::string::npos) << run.output;
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Options, PlaySceneBadOptionE2ETest,
                         ::testing::Values(BadOption{"Country", "--country", "Atlantis"},
                                           BadOption{"Difficulty", "--difficulty", "Hard"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tg
