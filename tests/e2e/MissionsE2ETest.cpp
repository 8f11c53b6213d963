// Missions through the program, from a fresh data folder: the first missions are there two
// seconds in, and a game won in Egypt completes "finish a game in Egypt", whose reward the
// world screen's mission list pays into the record.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

class MissionsRun : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("missions"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

// The stock of an item kind in a dumped record.
int Stock(const nlohmann::json& record, int itemType) {
    static const char* const kFields[] = {"_undoItemCount", "_cleanerItemCount",
                                          "_clearLowTierItemCount", "_magicStickItemCount"};
    return record[kFields[itemType]].get<int>();
}

TEST_F(MissionsRun, AFreshPlayerHasTheFirstMissionsTwoSecondsIn) {
    const auto dump = dir / "first.json";
    const test::GameRun run = test::RunScript(dir, "wait 2\ndump " + dump.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto j = test::ReadJson(dump);
    ASSERT_FALSE(j.is_discarded()) << run.output;
    const auto& slots = j["missions"]["slots"];
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[0]["type"], 0);  // a building of tier 5 in Egypt
    EXPECT_EQ(slots[0]["param0"], 0);
    EXPECT_EQ(slots[0]["param1"], 5);
    EXPECT_EQ(slots[1]["type"], 2);  // a game finished in Egypt
    EXPECT_EQ(slots[1]["param0"], 0);
    EXPECT_EQ(slots[2]["type"], 5);  // a shared picture
    for (const auto& slot : slots) {
        EXPECT_EQ(slot["progress"], 0);
        EXPECT_EQ(slot["maxProgress"], 1);
        EXPECT_GE(slot["rewardCount"].get<int>(), 1);
        EXPECT_LE(slot["rewardCount"].get<int>(), 3);
    }
    EXPECT_EQ(j["prefs"]["IsFirstMission"], 1);
    EXPECT_EQ(j["prefs"]["MissionType2"], 5);
}

TEST_F(MissionsRun, AWonGameCompletesAMissionWhoseRewardTheListPays) {
    const auto done = dir / "done.json", paid = dir / "paid.json";
    const std::string script =
        "pref int LogInType 2\n"  // a guest from before: no login screen
        "wait 4.5\n"
        "click WorldMainCanvas/WorldMainUI/BottomUIAnchor/CountrySelectButton\n"
        "wait 1\n" +
        std::string(test::kWinFirstGameScript) +
        "click WorldMainCanvas/WorldMainUI/BottomUIAnchor/MissionButton\n"
        "wait 1\n"
        "dump " +
        done.string() +
        "\n"
        "click PanelUI/MissionUI/Card/MissionItem1/CollectRewardButton\n"
        "wait 1\n"
        "dump " +
        paid.string() + "\n";
    const test::GameRun run =
        test::RunScript(dir, script, {"--clock", "2026/12/25 14:00:00", "--testing-keys"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto before = test::ReadJson(done);
    ASSERT_FALSE(before.is_discarded()) << run.output;
    const auto& finished = before["missions"]["slots"][1];
    EXPECT_EQ(finished["type"], 2);
    EXPECT_EQ(finished["progress"], 1) << "the result panel counted the game";
    EXPECT_EQ(before["missions"]["listOpen"], true);
    const int kind = finished["rewardItemType"], count = finished["rewardCount"];

    const auto after = test::ReadJson(paid);
    ASSERT_FALSE(after.is_discarded()) << run.output;
    EXPECT_EQ(Stock(after["record"], kind), Stock(before["record"], kind) + count);
    for (int other = 0; other < 4; ++other) {
        if (other == kind) continue;
        EXPECT_EQ(Stock(after["record"], other), Stock(before["record"], other)) << other;
    }
    const auto& emptied = after["missions"]["slots"][1];
    EXPECT_EQ(emptied["type"], 6);
    EXPECT_EQ(emptied["maxProgress"], 100);
    EXPECT_EQ(emptied["refreshTime"].get<std::string>().substr(0, 13), "2026/12/26 02")
        << "twelve hours after the claim";
    bool itemsShown = false;
    for (const auto& panel : after["panels"]) itemsShown |= panel == "ItemCountUI";
    EXPECT_TRUE(itemsShown) << after["panels"];
    EXPECT_EQ(after["missions"]["slots"][0]["type"], 0) << "the other missions stay";
}

}  // namespace
}  // namespace tg
