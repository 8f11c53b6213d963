// The backup as a sync, through runs of the program against our own terraglob-server on loopback
// (HTTPS, a test authority): two machines on one account end with every clear either made,
// closing uploads, a silent server does not hold the exit, and a backup that could not be read
// is never written over.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "model/Base64.h"
#include "model/RecordSerializer.h"
#include "server/FreePort.h"
#include "server/TestServer.h"
#include "support/BackupServerScope.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

using server::test::TestCertificates;
using server::test::TestServer;
using D = Enums::DifficultyState;

constexpr const char* kLogIn = "LogInCanvas/LogInUI/Card/";

PlayerStatistics MakeRecord(std::vector<D> clears, std::vector<std::int32_t> found,
                            std::int64_t changed = 0) {
    PlayerStatistics record;
    record._countryDifficulty = std::move(clears);
    record._countryFoundTier = std::move(found);
    record._selectedCountry = Country::Egypt;
    record._selectedDifficulty = D::Normal;
    record._undoItemCount = record._cleanerItemCount = 3;
    record._clearLowTierItemCount = record._magicStickItemCount = 3;
    record._lastChangedTime = changed;
    return record;
}

std::string TextOf(const PlayerStatistics& record) {
    return Base64::Encode(RecordSerializer::Write(record).value());
}

// The clears of a dumped record ("record" section) as the enumeration's numbers.
nlohmann::json Clears(const std::vector<D>& clears) {
    nlohmann::json out = nlohmann::json::array();
    for (D d : clears) out.push_back(static_cast<int>(d));
    return out;
}

// Whether a dump shows `text` anywhere on screen.
bool OnScreen(const nlohmann::json& dump, const std::string& text) {
    if (!dump.contains("ui") || !dump["ui"].contains("texts")) return false;
    for (const auto& [path, shown] : dump["ui"]["texts"].items())
        if (shown.is_string() && shown.get<std::string>() == text) return true;
    return false;
}

// A backup address that fails in one way, over HTTPS with the test authority where it answers.
class FailingBackup {
public:
    enum class Way { NothingListens, Silent, ServerError, NotARecord };

    explicit FailingBackup(Way way) : _way(way) {
        if (way == Way::NothingListens) {
            _port = server::test::FreePort();
        } else if (way == Way::Silent) {
            // Connections are taken by the system and never answered.
            _socket = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof address;
            bind(_socket, reinterpret_cast<sockaddr*>(&address), size);
            listen(_socket, 16);
            getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
            _port = ntohs(address.sin_port);
        } else {
            _server.emplace(_certificates.CertFile().c_str(), _certificates.KeyFile().c_str());
            _server->Post("/live", [this](const httplib::Request& request, httplib::Response& res) {
                if (nlohmann::json::parse(request.body, nullptr, false).value("order", -1) == 0)
                    ++saves;
                if (_way == Way::ServerError)
                    res.status = 500;
                else
                    res.set_content("\"<html>maintenance</html>\"", "application/json");
            });
            _port = _server->bind_to_any_port("127.0.0.1");
            _thread = std::thread([this] { _server->listen_after_bind(); });
            for (int i = 0; i < 1000 && !_server->is_running(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~FailingBackup() {
        if (_server) {
            _server->stop();
            _thread.join();
        }
        if (_socket >= 0) close(_socket);
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(_port) + "/live"; }
    std::string CaFile() const { return _certificates.CaFile(); }

    // Saves that reached it.
    std::atomic<int> saves = 0;

private:
    Way _way;
    TestCertificates _certificates;
    std::optional<httplib::SSLServer> _server;
    std::thread _thread;
    int _socket = -1;
    int _port = 0;
};

class BackupSyncRun : public ::testing::Test {
protected:
    void SetUp() override { backup.emplace(server); }
    void TearDown() override {
        unsetenv("TERRAGLOB_ACCOUNTS_URL");
        backup.reset();
        for (const auto& dir : dirs) std::filesystem::remove_all(dir);
    }

    std::filesystem::path Folder(const std::string& name) {
        dirs.push_back(test::MakeTempDir(name));
        return dirs.back();
    }
    // An account the server issued.
    std::string Account() {
        auto made = server.Post("/account", "{}");
        EXPECT_TRUE(made && made->status == 200);
        return made ? nlohmann::json::parse(made->body).value("account", "") : "";
    }
    std::string CodeFor(const std::string& account) {
        auto code = server.Post("/account/transfer", nlohmann::json{{"account", account}}.dump());
        EXPECT_TRUE(code && code->status == 200);
        return code ? nlohmann::json::parse(code->body).value("code", "") : "";
    }
    void Keep(const std::string& account, const PlayerStatistics& record) {
        auto saved = server.Post("/live", nlohmann::json{{"appkey", "terraglob"},
                                                         {"username", account},
                                                         {"order", 0},
                                                         {"data", TextOf(record)}}
                                              .dump());
        ASSERT_TRUE(saved && saved->status == 200);
    }
    // What the server keeps for the account; an empty record when nothing.
    PlayerStatistics Kept(const std::string& account) {
        auto loaded = server.Post(
            "/live",
            nlohmann::json{{"appkey", "terraglob"}, {"username", account}, {"order", 1}}.dump());
        if (!loaded || loaded->status != 200) return {};
        auto bytes = Base64::Decode(nlohmann::json::parse(loaded->body).get<std::string>());
        if (!bytes) return {};
        auto record = RecordSerializer::ReadPlayerStatistics(bytes.value());
        return record ? record.value() : PlayerStatistics{};
    }
    // Script lines that make a data folder hold `record`, signed in to `account` when given.
    static std::string Prepared(const PlayerStatistics& record, const std::string& account = "") {
        std::string lines = "pref string GameData " + TextOf(record) + "\n";
        if (!account.empty())
            lines += "pref int LogInType 1\npref string SocialAccountId " + account +
                     "\npref int SocialSignedIn 1\n";
        return lines;
    }

    TestServer server;
    std::optional<test::BackupServerScope> backup;
    std::vector<std::filesystem::path> dirs;
};

// X cleared Egypt; Y, a guest who cleared the USA, takes X's code and joins; X, never told,
// comes back and goes to the background. Both clears end on the server and on both machines.
TEST_F(BackupSyncRun, TwoMachinesOnOneAccountEndWithTheClearsOfBoth) {
    const std::string account = Account();
    const auto x = Folder("sync-x"), y = Folder("sync-y");
    const PlayerStatistics ofX = MakeRecord({D::Master, D::Normal, D::None}, {9, 2, 0}, 100);
    const PlayerStatistics ofY = MakeRecord({D::Normal, D::Expert, D::Normal}, {4, 10, 1}, 200);
    const auto both = Clears({D::Master, D::Expert, D::Normal});

    test::GameRun run = test::RunScript(x, Prepared(ofX, account) + "wait 3\nbackground\nwait 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(Kept(account)._countryDifficulty, ofX._countryDifficulty) << run.output;

    const auto asked = y / "asked.json", joined = y / "joined.json";
    run = test::RunScript(y, Prepared(ofY) + "wait 0.5\nclick " + kLogIn +
                                 "TransferCodeButton\nwait 0.2\ntype " + CodeFor(account) +
                                 "\nclick " + kLogIn +
                                 "TransferCodeGroup/RedeemButton\nwait 3\ndump " + asked.string() +
                                 "\nclick PopupUI/PopupUI/Card/OkButton\nwait 1\ndump " +
                                 joined.string() + "\nbackground\nwait 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Y has progress of its own: the question, with both copies side by side.
    const auto question = test::ReadJson(asked);
    ASSERT_FALSE(question.is_discarded()) << run.output;
    EXPECT_TRUE(OnScreen(question, "Caution")) << question["ui"].dump();
    EXPECT_NE(question["ui"].dump().find("This device: 1 landmarks"), std::string::npos)
        << question["ui"].dump();
    EXPECT_NE(question["ui"].dump().find("On the server: 2 landmarks"), std::string::npos);
    const auto afterYes = test::ReadJson(joined);
    EXPECT_EQ(afterYes["record"]["_countryDifficulty"], both);
    EXPECT_EQ(afterYes["record"]["_countryFoundTier"], nlohmann::json::array({9, 10, 1}));
    EXPECT_EQ(afterYes["prefs"]["LogInType"], 1);

    const auto back = x / "back.json";
    run = test::RunScript(x, "wait 3\nbackground\nwait 2\ndump " + back.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(test::ReadJson(back)["record"]["_countryDifficulty"], both) << "X caught up";
    const PlayerStatistics kept = Kept(account);
    EXPECT_EQ(Clears(kept._countryDifficulty), both);
    EXPECT_EQ(kept._countryFoundTier, (std::vector<std::int32_t>{9, 10, 1}));
}

// A player who closes the game (the script's quit, or the window's close button, headless or in
// a real window) has the record uploaded before the program ends.
class ClosingRun : public BackupSyncRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosingRun, UploadsBeforeTheProgramEnds) {
    const std::string how = GetParam();
    const std::string account = Account();
    Keep(account, MakeRecord({D::Normal, D::None, D::None}, {3, 0, 0}, 50));
    const auto dir = Folder("closing");
    const PlayerStatistics played = MakeRecord({D::Master, D::Normal, D::None}, {9, 2, 0}, 100);
    const std::string script =
        Prepared(played, account) + "wait 2\n" + (how == "quit" ? "quit" : "close") + "\n";
    test::GameRun run;
    if (how == "close in a window") {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Mesa's software renderer keeps memory past exit that the leak checker of a sanitized
        // build would report as ours; the headless runs have the game's own leaks checked.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asanOptions = asan ? asan : "";
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::ofstream(dir / "script.txt") << script;
        run = test::RunGame({"--data-dir", (dir / "data").string(), "--size", "300x534", "--script",
                             (dir / "script.txt").string()},
                            dir / "state");
        setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
    } else {
        run = test::RunScript(dir, script);
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const PlayerStatistics kept = Kept(account);
    EXPECT_EQ(kept._countryDifficulty, played._countryDifficulty) << run.output;
    EXPECT_EQ(kept._countryFoundTier, played._countryFoundTier);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingRun, ::testing::Values("quit", "close", "close in a window"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(BackupSyncRun, ASilentServerHoldsTheExitNoLongerThanItsTimeOut) {
    FailingBackup silent(FailingBackup::Way::Silent);
    backup.emplace(silent.Url(), silent.CaFile());
    const auto dir = Folder("silent");
    const auto start = std::chrono::steady_clock::now();
    const test::GameRun run = test::RunScript(
        dir, Prepared(MakeRecord({D::Master, D::Normal, D::None}, {9, 2, 0}, 100), "acc-1") +
                 "wait 0.5\nquit\n");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Waiting for the web exchanges still running"), std::string::npos)
        << run.output;
    // The start's load and the closing upload each end by the 5 s time-out; well under a
    // hang, whatever the machine's speed.
    EXPECT_LT(seconds, 20.0) << run.output;
}

std::string WayName(FailingBackup::Way way) {
    switch (way) {
        case FailingBackup::Way::NothingListens:
            return "NothingListens";
        case FailingBackup::Way::Silent:
            return "Silent";
        case FailingBackup::Way::ServerError:
            return "ServerError";
        case FailingBackup::Way::NotARecord:
            return "NotARecord";
    }
    return "?";
}

// A redeem whose load of the backup fails, in each way a load can fail: the player is told, the
// local record stays, nothing goes up over the backup; the next start that reads it joins it in.
class FailedLoadRun : public BackupSyncRun,
                      public ::testing::WithParamInterface<FailingBackup::Way> {};

TEST_P(FailedLoadRun, NeverWritesOverTheBackupAndJoinsItAtTheNextGoodLoad) {
    const std::string account = Account();
    const PlayerStatistics kept = MakeRecord({D::AllClear, D::Master, D::Normal}, {13, 12, 4}, 300);
    Keep(account, kept);
    const auto dir = Folder("failed-load");
    const PlayerStatistics local = MakeRecord({D::Expert, D::Normal, D::None}, {9, 3, 0}, 400);
    {
        FailingBackup failing(GetParam());
        // Accounts on the real server, the backup behind the failing address; both authorities
        // trusted, in one bundle.
        const auto bundle = dir / "authorities.pem";
        std::ofstream(bundle) << std::ifstream(server.CaFile()).rdbuf()
                              << std::ifstream(failing.CaFile()).rdbuf();
        setenv("TERRAGLOB_ACCOUNTS_URL", server.Url("").c_str(), 1);
        backup.emplace(failing.Url(), bundle.string());
        const auto told = dir / "told.json";
        const test::GameRun run = test::RunScript(
            dir, Prepared(local) + "wait 0.5\nclick " + kLogIn +
                     "TransferCodeButton\nwait 0.2\ntype " + CodeFor(account) + "\nclick " +
                     kLogIn + "TransferCodeGroup/RedeemButton\nwait 7\ndump " + told.string() +
                     "\nbackground\nwait 1\n");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto dump = test::ReadJson(told);
        ASSERT_FALSE(dump.is_discarded()) << run.output;
        EXPECT_NE(dump["ui"].dump().find("could not be reached"), std::string::npos)
            << dump["ui"].dump();
        EXPECT_EQ(dump["record"]["_countryDifficulty"], Clears(local._countryDifficulty));
        EXPECT_EQ(dump["prefs"]["BackupLoadPending"], 1);
        EXPECT_NE(run.output.find("nothing goes up until it is joined"), std::string::npos);
        EXPECT_EQ(failing.saves, 0);
        unsetenv("TERRAGLOB_ACCOUNTS_URL");
    }
    EXPECT_EQ(Kept(account), kept) << "the backup is untouched";

    backup.emplace(server);
    const auto later = dir / "later.json";
    const test::GameRun run = test::RunScript(dir, "wait 3\ndump " + later.string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto dump = test::ReadJson(later);
    const auto joined = Clears({D::AllClear, D::Master, D::Normal});
    EXPECT_EQ(dump["record"]["_countryDifficulty"], joined);
    EXPECT_EQ(dump["record"]["_countryFoundTier"], nlohmann::json::array({13, 12, 4}));
    EXPECT_EQ(dump["prefs"]["BackupLoadPending"], 0);
    EXPECT_EQ(Clears(Kept(account)._countryDifficulty), joined);
}

INSTANTIATE_TEST_SUITE_P(Ways, FailedLoadRun,
                         ::testing::Values(FailingBackup::Way::NothingListens,
                                           FailingBackup::Way::Silent,
                                           FailingBackup::Way::ServerError,
                                           FailingBackup::Way::NotARecord),
                         [](const auto& info) { return WayName(info.param); });

}  // namespace
}  // namespace tg
