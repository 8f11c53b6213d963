// The backup through two runs of the program and our own terraglob-server on loopback: data
// folder A signs in, wins a game and goes to the background; data folder B signs in with A's
// transfer code and has A's record.
#include <gtest/gtest.h>

#include <optional>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "server/TestServer.h"
#include "support/BackupServerScope.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

using server::test::TestServer;

constexpr const char* kLogIn = "LogInCanvas/LogInUI/Card/";

class BackupRun : public ::testing::Test {
protected:
    void SetUp() override {
        dirA = test::MakeTempDir("backup-a");
        dirB = test::MakeTempDir("backup-b");
        backupSettings.emplace(server);  // the programs it starts inherit them
    }
    void TearDown() override {
        backupSettings.reset();
        std::filesystem::remove_all(dirA);
        std::filesystem::remove_all(dirB);
    }
    // The account id folder A keeps (read from its store, as nothing the program shows holds it).
    std::string AccountOfA() const {
        EXPECT_TRUE(PlayerPrefs::Open(dirA / "data" / "prefs.sqlite"));
        std::string id = PlayerPrefs::GetString("SocialAccountId", "");
        PlayerPrefs::Close();
        return id;
    }

    TestServer server;
    std::optional<test::BackupServerScope> backupSettings;
    std::filesystem::path dirA, dirB;
};

TEST_F(BackupRun, ATransferCodeBringsTheFirstFoldersRecordToTheSecond) {
    const auto played = dirA / "played.json", shown = dirA / "shown.json";
    const std::string scriptA =
        std::string("wait 0.5\nclick ") + kLogIn +
        "GoogleLogInButton\n"
        "wait 5\n"  // the sign-in, then the logo and the opening
        "click WorldMainCanvas/WorldMainUI/BottomUIAnchor/CountrySelectButton\n"
        "wait 1\n" +
        test::kWinFirstGameScript +
        "background\nwait 2\n"
        "dump " +
        played.string() +
        "\n"
        // The transfer code, as the player reads it off the settings screen.
        "click WorldMainCanvas/WorldMainUI/TopUIAnchor/SettingButton\nwait 1\n"
        "click PanelUI/SettingUI/Card/AndLogInUI/TransferCodeView/TransferCodeButton\nwait 2\n"
        "dump " +
        shown.string() + "\n";
    const test::GameRun runA =
        test::RunScript(dirA, scriptA, {"--clock", "2026/12/25 14:00:00", "--testing-keys"});
    ASSERT_EQ(runA.exitCode, 0) << runA.output;
    const auto a = test::ReadJson(played);
    ASSERT_FALSE(a.is_discarded()) << runA.output;
    EXPECT_EQ(a["record"]["_countryDifficulty"], nlohmann::json::array({2, 1, 0}));
    EXPECT_EQ(a["prefs"]["LogInType"], 1);
    EXPECT_EQ(a["prefs"]["SocialAccountId"], "(set)");
    const std::string log = a["log"].dump();
    EXPECT_NE(log.find("Save Success"), std::string::npos) << log;

    const std::string account = AccountOfA();
    ASSERT_FALSE(account.empty());
    EXPECT_EQ(runA.output.find(account), std::string::npos) << "the account id is never logged";
    // The pop-up's text ends with the code: "... within 10 minutes: <code>".
    std::string code;
    const auto onScreen = test::ReadJson(shown);
    for (const auto& [path, text] : onScreen["ui"]["texts"].items()) {
        const std::string line = text.get<std::string>();
        if (const auto at = line.find("10 minutes: "); at != std::string::npos)
            code = line.substr(at + 12);
    }
    ASSERT_FALSE(code.empty()) << "the settings show no transfer code: " << onScreen.dump();
    EXPECT_EQ(runA.output.find(code), std::string::npos) << "the code is shown, never logged";

    const auto restored = dirB / "restored.json";
    const std::string scriptB = std::string("wait 0.5\nclick ") + kLogIn +
                                "TransferCodeButton\nwait 0.2\ntype " + code + "\nclick " + kLogIn +
                                "TransferCodeGroup/RedeemButton\nwait 3\ndump " +
                                restored.string() + "\n";
    const test::GameRun runB = test::RunScript(dirB, scriptB);
    ASSERT_EQ(runB.exitCode, 0) << runB.output;
    const auto b = test::ReadJson(restored);
    ASSERT_FALSE(b.is_discarded()) << runB.output;
    EXPECT_EQ(b["record"], a["record"]);
    EXPECT_EQ(b["prefs"]["GameData"], a["prefs"]["GameData"]);
    EXPECT_EQ(b["prefs"]["LogInType"], 1);
    EXPECT_EQ(b["panels"], nlohmann::json::array()) << "the login screen closed";
}

}  // namespace
}  // namespace tg
