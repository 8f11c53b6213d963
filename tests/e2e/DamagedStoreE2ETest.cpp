/*
 * Damages the preferences store of a played game in several ways and checks that the next run
 * copes. Every case goes through the same test: one run makes a save, the case's damage function
 * changes the store on disk, and a second run in the same folder plays on and dumps its state. The
 * test then looks for the expected message in the output and for the old save in the place the
 * case names. The cases themselves are the table at the end, so a new kind of damage needs only a
 * new entry there.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>

#include "support/EngineFixture.h"
#include "support/FileBytes.h"
#include "support/RunGame.h"

namespace tg {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// Runs statements on a store that no game has open. A failed ASSERT leaves only this function, so
// the calling test is marked as failed but goes on.
void RunSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // Copied before sqlite3_free releases the text; err stays null when the statements succeed.
    const std::string message = err ? err : "";
    sqlite3_free(err);
    // Closed before the result is checked, so a failing statement does not leave the database open
    // for the next run of the game.
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// One kind of damage done to a store that holds a played game, what the game must say about
// it, and where the damaged save must still be found afterwards.
struct StoreDamage {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<void(const fs::path& store)> damage;
    const char* says;
    // Where the old save must be: in a renamed file beside a new store, under a second key in the
    // same store, or untouched in its place.
    enum Kept { FileMovedAside, CopyKey, LeftAlone } kept;
    // For CopyKey: what "GameData_Damaged_1" must hold; none for the text saved before.
    std::optional<std::string> copyBytes = std::nullopt;
    bool needsPermissions = false;  // file permissions do not bind root
};

// GoogleTest finds this by argument type and prints the name in its messages instead of the raw
// bytes of the struct, so it has to stay in the same namespace as StoreDamage.
void PrintTo(const StoreDamage& d, std::ostream* os) {
    *os << d.name;
}

class DamagedStoreRun : public ::testing::TestWithParam<StoreDamage> {
protected:
    void SetUp() override {
        dir = test::MakeTempDir("damaged-store");
        store = dir / "data" / "prefs.sqlite";
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner full rights again, since files cannot be deleted from the folder that
        // ReadOnlyFolder leaves without write permission. The error code swallows the case where a
        // skipped test never made the folder.
        fs::permissions(dir / "data", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir);
    }
    test::GameRun Play(const std::string& script) {
        return test::RunScript(dir, script, {"--scene", "InGameScene"});
    }
    fs::path dir, store;
};

// Each damage gives a clear line, keeps what was saved and never crashes the game.
TEST_P(DamagedStoreRun, IsSaidKeepsTheSaveAndNeverCrashes) {
    const StoreDamage& d = GetParam();
    if (d.needsPermissions && geteuid() == 0) GTEST_SKIP() << "file permissions do not bind root";
    const fs::path before = dir / "before.json";
    ASSERT_EQ(Play("swipe Upper\nswipe Left\nbackground\ndump " + before.string() + "\n").exitCode,
              0);
    // The text of the healthy save, kept for the cases that expect it unchanged under the copy
    // key.
    const std::string savedText = test::ReadJson(before)["prefs"]["GameData"];
    ASSERT_FALSE(savedText.empty());
    d.damage(store);
    // Read after the damage and before the second run, as this is the state that must survive. It
    // stays empty when a directory has taken the store's place, and the LeftAlone case relies on
    // that to choose its check.
    const std::string damagedBytes = fs::is_regular_file(store) ? ReadBytes(store) : "";

    const fs::path dump = dir / "after.json";
    // Playing on and going to the background gives the game a reason to save, so a run that would
    // write over the damaged store shows it here.
    const auto run =
        Play("frames 10\nswipe Lower\nbackground\nframes 2\ndump " + dump.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find(d.says), std::string::npos) << run.output;
    const auto state = test::ReadJson(dump);
    ASSERT_TRUE(state.is_object()) << run.output;

    switch (d.kept) {
        case StoreDamage::FileMovedAside: {
            std::vector<fs::path> aside;
            // Matches names that begin with the damaged prefix and leaves out a write-ahead log
            // moved along with the store, so only the database file itself is counted.
            for (const auto& entry : fs::directory_iterator(dir / "data"))
                if (entry.path().filename().string().find("prefs.sqlite.damaged-") == 0 &&
                    entry.path().extension() != ".sqlite-wal")
                    aside.push_back(entry.path());
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadBytes(aside[0]), damagedBytes) << "the damaged file keeps its bytes";
            break;
        }
        case StoreDamage::CopyKey:
            // With no copyBytes the copy must equal the healthy text. An empty string is still a
            // value, so the Null case expects an empty copy and not the saved text.
            EXPECT_EQ(state["prefs"]["GameData_Damaged_1"], d.copyBytes.value_or(savedText));
            break;
        case StoreDamage::LeftAlone:
            // Nothing of this run was written over what could not be read, and the player is told.
            if (damagedBytes.empty())
                EXPECT_TRUE(fs::is_directory(store));
            else
                EXPECT_EQ(ReadBytes(store), damagedBytes);
            EXPECT_NE(state["ui"].dump().find("Your save cannot be written"), std::string::npos)
                << state["ui"].dump();
            break;
    }
}

std::string Garbage(std::size_t size) {
    return test::Garbage(size, 0x2545f491u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedStoreRun,
    ::testing::Values(
        StoreDamage{"Truncated",
                    [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); },
                    "is damaged", StoreDamage::FileMovedAside},
        StoreDamage{"RandomBytes",
                    [](const fs::path& f) { WriteBytes(f, Garbage(fs::file_size(f))); },
                    "is damaged", StoreDamage::FileMovedAside},
        StoreDamage{"TwoRowsOfOneKey",
                    [](const fs::path& f) {
                        // The rows go through a table without a primary key, because one with a
                        // key would refuse the second GameData row. Renaming it puts it where the
                        // game looks.
                        RunSql(f,
                               "CREATE TABLE copy(key TEXT, type INTEGER, value);"
                               "INSERT INTO copy SELECT * FROM prefs;"
                               "INSERT INTO copy SELECT * FROM prefs WHERE key = 'GameData';"
                               "DROP TABLE prefs; ALTER TABLE copy RENAME TO prefs;");
                    },
                    "\"key\" is not the primary key", StoreDamage::FileMovedAside},
        StoreDamage{"WrongType",
                    [](const fs::path& f) {
                        // Only the value changes; the type column of the row still says what was
                        // stored before, so the two disagree.
                        RunSql(f, "UPDATE prefs SET value = 77 WHERE key = 'GameData'");
                    },
                    "a text was stored as an integer", StoreDamage::CopyKey, "77"},
        StoreDamage{"Null",
                    [](const fs::path& f) {
                        RunSql(f, "UPDATE prefs SET value = NULL WHERE key = 'GameData'");
                    },
                    "a text was stored as NULL", StoreDamage::CopyKey, ""},
        StoreDamage{"Blob",
                    [](const fs::path& f) {
                        // The cast keeps the bytes and changes only the storage class, so the
                        // healthy text can still be recovered and no copyBytes is given.
                        RunSql(f,
                               "UPDATE prefs SET value = CAST(value AS BLOB) WHERE key = "
                               "'GameData'");
                    },
                    "a text was stored as a blob", StoreDamage::CopyKey},
        StoreDamage{"DirectoryInItsPlace",
                    [](const fs::path& f) {
                        // The file has to go first, as a directory cannot be created under a name
                        // that is taken.
                        fs::remove(f);
                        fs::create_directory(f);
                    },
                    "keeping preferences in memory only", StoreDamage::LeftAlone},
        StoreDamage{
            "ReadOnlyFolder",
            [](const fs::path& f) {
                fs::permissions(f, fs::perms::owner_read);
                // The folder can still be entered and listed, but nothing in it can be created,
                // renamed or deleted, so moving the store aside is not possible either.
                fs::permissions(f.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
            },
            "keeping preferences in memory only", StoreDamage::LeftAlone, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tg
