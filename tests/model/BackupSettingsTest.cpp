// Where the backup goes: the settings from the environment and a file, HTTPS only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Debug.h"
#include "model/BackupSettings.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class BackupSettingsTest : public test::EngineFixture {
protected:
    // Environment variables belong to the process and outlive a test, so they are removed first
    // and the settings are read again after that. In the other order Current() would go on holding
    // this test's addresses in the tests that follow.
    void TearDown() override {
        for (const char* name : {"TERRAGLOB_BACKUP_URL", "TERRAGLOB_BACKUP_CA",
                                 "TERRAGLOB_ACCOUNTS_URL", "TERRAGLOB_BACKUP_SETTINGS"})
            unsetenv(name);
        BackupSettings::Reload();
        EngineFixture::TearDown();
    }
};

TEST_F(BackupSettingsTest, AddressesMustBeHttpsAndTheAccountsFollowTheBackupServer) {
    struct Case {
        const char* url;
        const char* accounts;
        std::string expectedUrl;
        std::string expectedAccounts;
        bool refused;
    };
    const Case cases[] = {
        {"", "", BackupSettings::kDefaultUrl, "https://127.0.0.1:8443", false},
        {"https://backup.example:9443/game/live", "", "https://backup.example:9443/game/live",
         "https://backup.example:9443", false},
        {"https://a.example/live", "https://accounts.example", "https://a.example/live",
         "https://accounts.example", false},
        // The record and the account id never travel in the clear.
        {"http://backup.example/live", "", BackupSettings::kDefaultUrl, "https://127.0.0.1:8443",
         true},
        {"https://a.example/live", "http://accounts.example", "https://a.example/live",
         "https://a.example", true},
    };
    for (const Case& c : cases) {
        setenv("TERRAGLOB_BACKUP_URL", c.url, 1);
        setenv("TERRAGLOB_ACCOUNTS_URL", c.accounts, 1);
        // Emptied before Reload, which writes the line looked for below; most rows expect that
        // line to be absent.
        Debug::ClearRecent();
        BackupSettings::Reload();
        EXPECT_EQ(BackupSettings::Current().url, c.expectedUrl) << c.url;
        EXPECT_EQ(BackupSettings::Current().AccountsBase(), c.expectedAccounts) << c.url;
        EXPECT_EQ(Debug::RecentContains("must be an https:// address"), c.refused) << c.url;
    }
}

TEST_F(BackupSettingsTest, TheEnvironmentWinsOverTheFileAndABadFileIsLoggedAndLeftOut) {
    const auto file = TempDir() / "backup.json";
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before Reload opens the file.
    std::ofstream(file) << R"({"url": "https://file.example/live", "ca_file": "/etc/ca.pem"})";
    setenv("TERRAGLOB_BACKUP_SETTINGS", file.c_str(), 1);
    BackupSettings::Reload();
    EXPECT_EQ(BackupSettings::Current().url, "https://file.example/live");
    EXPECT_EQ(BackupSettings::Current().caFile, "/etc/ca.pem");
    setenv("TERRAGLOB_BACKUP_CA", "/tmp/test-ca.pem", 1);
    BackupSettings::Reload();
    EXPECT_EQ(BackupSettings::Current().caFile, "/tmp/test-ca.pem");

    // Three ways to be wrong: JSON that is no object, a member of the wrong type, and text that is
    // no JSON. Opening the stream again empties the file, and the default address expected below
    // shows that nothing from the earlier good file stays in force.
    for (const char* bad : {R"(["not", "an object"])", R"({"url": 5})", "{"}) {
        std::ofstream(file) << bad;
        Debug::ClearRecent();
        BackupSettings::Reload();
        EXPECT_EQ(BackupSettings::Current().url, BackupSettings::kDefaultUrl) << bad;
        EXPECT_TRUE(Debug::RecentContains("backup settings: ")) << bad;
    }
}

}  // namespace
}  // namespace tg
