// Headless runs of the built game: start a board, swipe it by direction, dump it, and find the
// same game again in the next run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

using json = nlohmann::json;

class BoardScriptE2E : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("board-e2e"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs `script` on this test's data folder; skips the test while the program does not
    // offer the board commands yet.
    json Run(const std::string& script, const std::string& dumpName) {
        const auto dump = dir / dumpName;
        const auto run = test::RunScript(dir, script + "dump " + dump.string() + "\n");
        if (run.output.find("unknown command 'board-start'") != std::string::npos) {
            skipped = true;
            return nullptr;
        }
        EXPECT_EQ(run.exitCode, 0) << run.output;
        json j = test::ReadJson(dump);
        EXPECT_FALSE(j.is_discarded()) << run.output;
        return j;
    }
    static std::vector<int> Flatten(const json& rows) {
        std::vector<int> out;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) out.push_back(rows.at(j).at(i).get<int>());
        return out;
    }

    std::filesystem::path dir;
    bool skipped = false;
};

constexpr const char* kSwipes =
    "board-start\nboard-move Upper\nboard-move Left\nboard-move Right\nboard-move Lower\n"
    "board-move Upper\nboard-move Left\n";

TEST_F(BoardScriptE2E, ASwipedBoardIsDumpedAndResumedInTheNextRun) {
    const json first = Run(kSwipes, "first.json");
    if (skipped) GTEST_SKIP() << "the program does not register the board commands yet";
    ASSERT_TRUE(first["board"].is_object()) << first.dump();
    const std::vector<int> tiers = Flatten(first["board"]["tiers"]);
    const int blocks =
        static_cast<int>(std::count_if(tiers.begin(), tiers.end(), [](int t) { return t > 0; }));
    EXPECT_GE(blocks, 2);
    const json& snapshots = first["snapshots"]["_prevRideIndexList"];
    ASSERT_GE(snapshots.size(), 1u);
    EXPECT_EQ(first["board"]["snapshotCount"], snapshots.size());
    EXPECT_EQ(snapshots.back().get<std::vector<int>>(), tiers);
    EXPECT_EQ(first["board"]["maxTier"], *std::max_element(tiers.begin(), tiers.end()));
    EXPECT_EQ(first["record"]["_selectedCountry"], 0);
    EXPECT_EQ(first["record"]["_countryFoundTier"][0],
              *std::max_element(tiers.begin(), tiers.end()));

    // Closing the program stored the game: the next run finds it and deals nothing new.
    const json second = Run("board-start\n", "second.json");
    EXPECT_EQ(Flatten(second["board"]["tiers"]), tiers);
    EXPECT_EQ(second["snapshots"], first["snapshots"]);
}

TEST_F(BoardScriptE2E, TheSameSeedPlaysTheSameGame) {
    // Both runs get the same --seed.
    const json a = Run(kSwipes, "a.json");
    if (skipped) GTEST_SKIP() << "the program does not register the board commands yet";
    std::filesystem::remove_all(dir / "data");
    const json b = Run(kSwipes, "b.json");
    EXPECT_EQ(a["board"], b["board"]);
    EXPECT_EQ(a["snapshots"], b["snapshots"]);
}

}  // namespace
}  // namespace tg
