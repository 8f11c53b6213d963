#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/Base64.h"
#include "model/GameData.h"
#include "model/RecordSerializer.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

extern char** environ;

namespace tg {
namespace {

namespace fs = std::filesystem;

// The game started on `script`, its output dropped; returns the child's id.
pid_t StartGame(const fs::path& dataDir, const fs::path& script) {
    std::vector<std::string> args{TG_TERRAGLOB_BIN, "--headless",   "--data-dir", dataDir.string(),
                                  "--scene",        "InGameScene",  "--seed",     "5",
                                  "--script",       script.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Snapshots in a stored "PrevData" text; -1 when it does not decode.
int SnapshotCount(const std::string& text) {
    auto bytes = Base64::Decode(text);
    if (!bytes) return -1;
    auto prev = RecordSerializer::ReadPrevData(bytes.value());
    return prev ? static_cast<int>(prev.value()._prevRideIndexList.size()) : -1;
}

// The "PrevData" of the last save the child acknowledged (a dump written whole after it).
std::optional<std::string> LastAcknowledged(const fs::path& dir, int moves) {
    for (int i = moves - 1; i >= 0; --i) {
        auto j = test::ReadJson(dir / ("ack-" + std::to_string(i) + ".json"));
        if (j.is_object() && j["prefs"].contains("PrevData"))
            return j["prefs"]["PrevData"].get<std::string>();
    }
    return std::nullopt;
}

// A game that plays and saves is killed at random moments; every restart loads a record at
// least as far as the last save the game acknowledged, and nothing reads as damaged.
TEST(KilledSaveRun, EveryRestartLoadsAtLeastTheLastAcknowledgedSave) {
    const fs::path dir = test::MakeTempDir("killed");
    const fs::path dataDir = dir / "data";
    constexpr int kMoves = 300;
    {
        const char* sides[] = {"Upper", "Left", "Lower", "Right"};
        std::ofstream script(dir / "play.txt");
        for (int i = 0; i < kMoves; ++i)
            script << "swipe " << sides[i % 4] << "\nbackground\ndump "
                   << (dir / ("ack-" + std::to_string(i) + ".json")).string() << "\n";
    }
    std::mt19937 random(20261225);
    int checkedAcks = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (int i = 0; i < kMoves; ++i) fs::remove(dir / ("ack-" + std::to_string(i) + ".json"));
        const pid_t child = StartGame(dataDir, dir / "play.txt");
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 2500)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const auto acknowledged = LastAcknowledged(dir, kMoves);

        // The restart, as the game does it: the store opened, both records loaded.
        Debug::ClearRecent();
        ASSERT_TRUE(PlayerPrefs::Open(dataDir / "prefs.sqlite"));
        GameData::_playerStat.reset();
        GameData::_prevData.reset();
        GameData::LoadData();
        GameData::LoadPrevData();
        EXPECT_FALSE(Debug::RecentContains("could not be read"));
        EXPECT_FALSE(Debug::RecentContains("damaged"));
        EXPECT_FALSE(PlayerPrefs::HasKey("GameData_Damaged_1"));
        EXPECT_FALSE(PlayerPrefs::HasKey("PrevData_Damaged_1"));
        if (acknowledged) {
            ++checkedAcks;
            EXPECT_TRUE(PlayerPrefs::HasKey("GameData"));
            EXPECT_GE(static_cast<int>(GameData::_prevData->_prevRideIndexList.size()),
                      SnapshotCount(*acknowledged));
        }
        PlayerPrefs::Close();
        GameData::_playerStat.reset();
        GameData::_prevData.reset();
    }
    for (const auto& entry : fs::directory_iterator(dataDir))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos);
    // The kills must have come after saves, or the test proved nothing.
    EXPECT_GT(checkedAcks, 0);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tg
