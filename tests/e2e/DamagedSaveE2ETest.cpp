/*
 * Starts the game on saves that decode cleanly but hold values that do not fit together, and
 * checks what it makes of them. A test fills a record, turns it into store text with Stored and
 * puts it into the preferences through the first lines of a script. The script then plays a few
 * swipes and dumps the state as JSON, which the test reads back. Runs of one test share a
 * temporary folder, so a later run sees what an earlier one stored.
 */
#include <gtest/gtest.h>

#include "model/Base64.h"
#include "model/GameData.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

// The stored text of a record.
template <class T>
std::string Stored(const T& record) {
    // A record is serialised to bytes and then written as Base64 text. A failure is reported here
    // and gives an empty text, so value() is not called on a result that holds an error.
    auto bytes = GameData::ObjectToByteArray(record);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? Base64::Encode(bytes.value()) : std::string();
}

// Saves that read without fault but that the game could not play or store as they are.
class DamagedSaveRun : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("damaged-save"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(DamagedSaveRun, ExtraScoresDoNotStopTheGameBeingSaved) {
    PrevData prev;
    std::vector<std::int32_t> board(16, 0);
    board[0] = 1;
    board[5] = 2;
    prev._prevRideIndexList = {board};
    // One board but 25 scores: the two lists should be equally long, so 24 scores belong to no
    // snapshot.
    prev._prevScoreList.assign(25, 0);
    auto first = dir / "first.json", second = dir / "second.json";
    auto run = test::RunScript(dir,
                               "pref string PrevData " + Stored(prev) +
                                   "\npref int IsTutorialClear 1\nwait 0.5\nswipe Lower\n"
                                   "swipe Left\nswipe Upper\nbackground\ndump " +
                                   first.string() + "\n",
                               {"--scene", "InGameScene"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // This script sets no preferences, so the board it shows can only come from what the first run
    // stored in the same folder.
    run = test::RunScript(dir, "wait 0.5\ndump " + second.string() + "\n",
                          {"--scene", "InGameScene"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto a = test::ReadJson(first), b = test::ReadJson(second);
    ASSERT_FALSE(a.is_discarded());
    ASSERT_FALSE(b.is_discarded());
    EXPECT_NE(a["log"].dump().find("was damaged and is repaired"), std::string::npos);
    // The swipes after the prepared board reached the store.
    const int snapshots = a["board"]["snapshotCount"].get<int>();
    // The prepared save holds one snapshot, so more than one means that swipes were added to it.
    EXPECT_GT(snapshots, 1) << a["board"];
    EXPECT_EQ(b["board"]["tiers"], a["board"]["tiers"]);
    EXPECT_EQ(b["board"]["snapshotCount"], snapshots);
    // The lists must match in length again: leftover scores from the 25 would make this larger
    // than the snapshot count.
    EXPECT_EQ(b["snapshots"]["_prevScoreList"].size(), static_cast<std::size_t>(snapshots))
        << b["snapshots"];
}

TEST_F(DamagedSaveRun, ASelectionWithoutALandmarkPlaysTheFirstOpenDifficulty) {
    PlayerStatistics record;
    // Only the first country is open. The selection below names no country and a state that is not
    // a difficulty to play, and the undo count is negative.
    record._countryDifficulty = {Enums::DifficultyState::Expert, Enums::DifficultyState::None,
                                 Enums::DifficultyState::None};
    record._countryFoundTier = {6, 0, 0};
    record._selectedCountry = Country::None;
    record._selectedDifficulty = Enums::DifficultyState::AllClear;
    record._undoItemCount = -3;
    auto dump = dir / "state.json";
    auto run = test::RunScript(dir,
                               "pref string GameData " + Stored(record) +
                                   "\npref int IsTutorialClear 1\nwait 0.5\nswipe Lower\n"
                                   "swipe Left\ndump " +
                                   dump.string() + "\n",
                               {"--scene", "InGameScene"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto j = test::ReadJson(dump);
    ASSERT_FALSE(j.is_discarded()) << run.output;
    // The selection falls back to country 0 with difficulty 1, and the undo count of -3 is raised
    // to 0.
    EXPECT_EQ(j["record"]["_selectedCountry"], 0) << j["record"];
    EXPECT_EQ(j["record"]["_selectedDifficulty"], 1) << j["record"];
    EXPECT_EQ(j["record"]["_undoItemCount"], 0) << j["record"];
    EXPECT_EQ(j["board"]["size"], 4) << j["board"];
    EXPECT_EQ(j["board"]["landmarkTier"], 8) << j["board"];
    EXPECT_GE(j["board"]["snapshotCount"].get<int>(), 1) << j["board"];
    // The board must be playable from the start, not taken for a finished game.
    EXPECT_EQ(j["panels"].dump().find("NoMoreMove"), std::string::npos) << j["panels"];
}

}  // namespace
}  // namespace tg
