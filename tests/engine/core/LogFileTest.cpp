/*
 * Checks the log file Debug writes and the default log and cache folders Engine derives from the
 * environment. The file tests open a log below a temporary folder, write lines, close it and read
 * the bytes back from disk. The unwritable case looks at Debug's recent lines instead, as it has
 * no file to read. The folder tests touch no files: they swap environment variables through
 * ScopedEnv and compare the paths that come back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"
#include "support/FileBytes.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        dir = test::MakeTempDir("logfile");
    }
    void TearDown() override {
        // Closed before the folder goes, so no log is still open inside it. This also runs after a
        // failed ASSERT has left a test early with its log open.
        Debug::CloseLogFile();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// maxBytes bounds every file, the current one included. oldFiles counts only the numbered ones, so
// a folder holds at most oldFiles + 1 files.
struct RotationCase {
    std::size_t maxBytes;
    std::size_t oldFiles;
};

class LogRotation : public LogFile, public ::testing::WithParamInterface<RotationCase> {};

// Far more lines than the files hold: the folder keeps the newest ones in a bounded number of
// bounded files, and the oldest are gone.
TEST_P(LogRotation, KeepsABoundedNumberOfBoundedFiles) {
    const auto [maxBytes, oldFiles] = GetParam();
    // Neither "state" nor "terraglob" is made here, so opening the log has to create both levels.
    ASSERT_TRUE(Debug::OpenLogFile(dir / "state" / "terraglob", maxBytes, oldFiles));
    // The shortest line has 22 characters, so 3000 of them come to at least 66,000 bytes. The
    // roomiest case holds 4 files of 4096 bytes, 16,384 in all, so each case must discard lines.
    for (int i = 0; i < 3000; ++i) Debug::Log("line " + std::to_string(i) + " of the long run");
    Debug::CloseLogFile();

    // With oldFiles 3 this is terraglob.log plus terraglob.1.log to terraglob.3.log; with 0 the
    // loop adds nothing.
    std::set<std::string> expected{"terraglob.log"};
    for (std::size_t i = 1; i <= oldFiles; ++i)
        expected.insert("terraglob." + std::to_string(i) + ".log");
    std::set<std::string> found;
    std::string all;
    for (const auto& entry : fs::directory_iterator(dir / "state" / "terraglob")) {
        found.insert(entry.path().filename().string());
        EXPECT_LE(entry.file_size(), maxBytes) << entry.path();
        // Folder iteration has no fixed order, so the joined text only serves to show that a line
        // is absent.
        all += test::ReadBytes(entry.path());
    }
    // Comparing whole sets catches a missing file as well as one too many.
    EXPECT_EQ(found, expected);
    EXPECT_NE(test::ReadBytes(dir / "state" / "terraglob" / "terraglob.log")
                  .find("line 2999 of the long run"),
              std::string::npos);
    EXPECT_EQ(all.find("line 0 of the long run"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LogRotation,
                         ::testing::Values(RotationCase{4096, 3}, RotationCase{1024, 1},
                                           RotationCase{2048, 0}));

// A second run appends to the same file rather than starting it over.
TEST_F(LogFile, ANewRunAppendsToTheLastOne) {
    ASSERT_TRUE(Debug::OpenLogFile(dir));
    Debug::Log("first run");
    // Opened again with no close in between: this stands for the second run, and must keep what
    // the first wrote.
    ASSERT_TRUE(Debug::OpenLogFile(dir));
    Debug::LogWarning("second run");
    Debug::CloseLogFile();
    const std::string text = test::ReadBytes(dir / "terraglob.log");
    EXPECT_NE(text.find("[I] first run"), std::string::npos) << text;
    EXPECT_NE(text.find("[W] second run"), std::string::npos) << text;
}

// A folder that cannot be made (a file stands in its place) costs the file, not the log.
TEST_F(LogFile, AnUnwritableFolderIsAWarningAndTheLogGoesOn) {
    test::WriteBytes(dir / "blocked", "a file, not a folder");
    // Emptied first, so the warning found below can only come from this attempt.
    Debug::ClearRecent();
    EXPECT_FALSE(Debug::OpenLogFile(dir / "blocked" / "terraglob"));
    EXPECT_TRUE(Debug::RecentContains("Log file could not be opened"));
    Debug::Log("still logging");
    EXPECT_TRUE(Debug::RecentContains("still logging"));
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable while "" sets it to empty, and the LogDir cases need both.
    // The old value is copied because the pointer from getenv may not survive a later setenv. The
    // name is kept as a bare pointer, so it must outlive the object, as a literal does.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    // Empty when the variable was not set, so the destructor unsets it again instead of leaving an
    // empty value.
    std::optional<std::string> _old;
};

struct LogDirCase {
    const char* xdgHome;  // set as both XDG_STATE_HOME and XDG_CACHE_HOME
    const char* home;
    const char* state;
    const char* cache;
};

class LogDir : public ::testing::TestWithParam<LogDirCase> {};

TEST_P(LogDir, StateAndCacheFollowTheDesktopsFoldersUnderTheVendorsName) {
    const auto [xdgHome, home, state, cache] = GetParam();
    ScopedEnv stateEnv("XDG_STATE_HOME", xdgHome);
    ScopedEnv cacheEnv("XDG_CACHE_HOME", xdgHome);
    ScopedEnv homeEnv("HOME", home);
    EXPECT_EQ(Engine::DefaultLogDir(), fs::path(state));
    EXPECT_EQ(Engine::DefaultCacheDir(), fs::path(cache));
}

// An absolute XDG folder is used as it is; an unset, empty or relative one falls back to the
// folder under HOME. With no HOME either, both results are empty paths.
INSTANTIATE_TEST_SUITE_P(
    Environments, LogDir,
    ::testing::Values(LogDirCase{"/tmp/x", "/home/p", "/tmp/x/brimvale/terraglob",
                                 "/tmp/x/brimvale/terraglob"},
                      LogDirCase{nullptr, "/home/p", "/home/p/.local/state/brimvale/terraglob",
                                 "/home/p/.cache/brimvale/terraglob"},
                      LogDirCase{"", "/home/p", "/home/p/.local/state/brimvale/terraglob",
                                 "/home/p/.cache/brimvale/terraglob"},
                      // A relative folder is invalid and must be ignored.
                      LogDirCase{"state", "/home/p", "/home/p/.local/state/brimvale/terraglob",
                                 "/home/p/.cache/brimvale/terraglob"},
                      LogDirCase{nullptr, nullptr, "", ""}));

}  // namespace
}  // namespace tg
