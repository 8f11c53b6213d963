// The terraglob-server program itself: its command line, a clean stop on SIGTERM and no torn
// record after SIGKILL.
#include "server/ServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "server/FreePort.h"
#include "server/Store.h"
#include "server/TempDir.h"
#include "server/TestCertificates.h"
#include "server/TestRecords.h"

namespace tg::server::test {
namespace {

// A file that does not exist reads as an empty string, so a log can be polled before the child has
// created it.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The server binary with an SQLite store, on HTTPS with the test authority or on plain HTTP,
// and clients for it.
class RunningServer {
public:
    // Keeps a reference to `dir`, so the directory must be declared before the server in a test
    // and so outlive it.
    explicit RunningServer(const TempDir& dir, bool https = true)
        : _dir(dir), _https(https), _port(FreePort()), _store("sqlite:" + dir.File("backup.db")) {}

    // Starts the binary (with `extra` arguments) and waits until it answers its health check.
    bool Start(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {"--port", std::to_string(_port), "--store", _store};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        if (_https) {
            arguments.insert(arguments.end(), {"--cert", _certificates.CertFile(), "--key",
                                               _certificates.KeyFile()});
        } else {
            arguments.push_back("--insecure-http");
        }
        // The child empties the log file when it starts, so Log() holds the output of the latest
        // start only.
        _process = std::make_unique<ServerProcess>(arguments, _dir.File("server.log"));
        // Up to 500 tries with 10 ms between them, about five seconds when connections are refused
        // at once. A false result leaves the reason in the log, which the callers print.
        for (int i = 0; i < 500; ++i) {
            auto health = Client().Get("/health");
            if (health && health->status == 200) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Each call makes a new client. Over HTTPS it accepts only a certificate signed by this
    // object's test authority, so an answer also shows that the server presents the right one.
    httplib::Client Client() const {
        httplib::Client client((_https ? "https://127.0.0.1:" : "http://127.0.0.1:") +
                               std::to_string(_port));
        if (_https) {
            client.set_ca_cert_path(_certificates.CaFile().c_str());
            client.enable_server_certificate_verification(true);
        }
        client.set_connection_timeout(2);
        client.set_read_timeout(2);
        return client;
    }

    // A new account, issued by the server as the game's sign-in gets one.
    std::string NewAccount() const {
        auto created = Client().Post("/account", "", "");
        EXPECT_TRUE(created && created->status == 200);
        return created ? nlohmann::json::parse(created->body, nullptr, false).value("account", "")
                       : "";
    }

    ServerProcess& Process() { return *_process; }
    int Port() const { return _port; }
    const std::string& StoreLocation() const { return _store; }
    std::string Log() const { return ReadFile(_dir.File("server.log")); }

private:
    const TempDir& _dir;
    bool _https;
    TestCertificates _certificates;
    int _port;
    std::string _store;
    // Declared last and therefore destroyed first: the child is killed before the certificates it
    // was started with go away.
    std::unique_ptr<ServerProcess> _process;
};

// The undo count serves as a serial number: a record read back later tells which save it came
// from.
std::string SaveBody(const std::string& user, int undo) {
    return nlohmann::json{
        {"appkey", "terraglob"}, {"username", user}, {"order", 0}, {"data", RecordText(undo)}}
        .dump();
}

// Each client numbers its saves and notes the last one acknowledged. After the kill the store is
// read directly and compared with those notes.
TEST(ServerProcess, SigkillWhileClientsSaveLeavesEveryRecordWholeAndLosesNoAcknowledgedSave) {
    TempDir dir;
    RunningServer server(dir);
    // The clients save as fast as they can, far above any player's pace.
    ASSERT_TRUE(server.Start(
        {"--saves-per-minute", "1000000", "--saves-per-minute-per-address", "1000000"}))
        << server.Log();
    // The clients write into connections the kill breaks.
    std::signal(SIGPIPE, SIG_IGN);
    constexpr int kClients = 6;
    std::vector<std::string> players;
    // All accounts exist before the first thread starts, as the threads read `players` without a
    // lock.
    for (int c = 0; c < kClients; ++c) players.push_back(server.NewAccount());
    std::atomic<bool> running = true;
    // The last save each account's client saw acknowledged.
    std::array<std::atomic<int>, kClients> acknowledged{};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        // `c` is captured by value because the loop goes on changing it while the threads run.
        clients.emplace_back([&, c] {
            auto client = server.Client();
            for (int undo = 1; running; ++undo) {
                auto answer = client.Post("/live", SaveBody(players[c], undo), "");
                // No answer means the kill cut this save off. The client sends nothing more, so
                // its number stays the highest one the store can hold.
                if (!answer) return;
                // Noted only after the 200 has arrived, so the store must hold at least this save.
                if (answer->status == 200) acknowledged[c] = undo;
            }
        });
    }
    // Kill only once every client has had saves acknowledged.
    for (int i = 0; i < 500; ++i) {
        bool all = true;
        for (const auto& count : acknowledged) all = all && count >= 5;
        if (all) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The clients are still saving at this point, so the kill can fall in the middle of a write.
    server.Process().Signal(SIGKILL);
    // 128 + 9 = 137 shows that the signal ended the server and not an exit of its own. Wait also
    // reaps it, so it is gone before the store is opened below.
    EXPECT_EQ(server.Process().Wait(5), 128 + SIGKILL);
    running = false;
    for (auto& client : clients) client.join();

    // The test opens the file the killed server left behind, so it sees what was really written
    // and nothing the server held in memory.
    auto store = Store::Open(server.StoreLocation());
    for (int c = 0; c < kClients; ++c) {
        SCOPED_TRACE("client " + std::to_string(c));
        // The polling loop above also ends when its time runs out; without this check a client
        // that never got a save through would prove nothing.
        ASSERT_GE(acknowledged[c], 5);
        auto stored = store->GetRecord(players[c]);
        ASSERT_TRUE(stored.has_value());
        // The last acknowledged record, or the one in flight after it: never older, never torn.
        int last = acknowledged[c];
        // With 7 acknowledged, the server may have stored 8 and died before answering, so both
        // pass. A 6 would be a lost save, and any other text a damaged record.
        EXPECT_TRUE(*stored == RecordText(last) || *stored == RecordText(last + 1))
            << "acknowledged " << last;
    }
}

// Covers the orderly stop: the process must exit by itself, the save must be in the store, and the
// log must show the request without its private content.
TEST(ServerProcess, SigtermStopsCleanlyAndKeepsTheStore) {
    TempDir dir;
    RunningServer server(dir);
    ASSERT_TRUE(server.Start()) << server.Log();
    const std::string player = server.NewAccount();
    auto saved = server.Client().Post("/live", SaveBody(player, 3), "");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    server.Process().Signal(SIGTERM);
    // Zero means that the server handled the signal and exited; being ended by SIGTERM (15) would
    // give 143.
    EXPECT_EQ(server.Process().Wait(10), 0) << server.Log();
    EXPECT_EQ(Store::Open(server.StoreLocation())->GetRecord(player), RecordText(3));
    // The access log has the request, but neither the account nor the record.
    std::string log = server.Log();
    EXPECT_NE(log.find("\"path\":\"/live\""), std::string::npos) << log;
    EXPECT_EQ(log.find(player), std::string::npos) << log;
    EXPECT_EQ(log.find(RecordText(3)), std::string::npos) << log;
}

// Sends an account id, a transfer code and a session through the endpoints that issue and accept
// them, then searches the whole log for each value.
TEST(ServerProcess, TheLogHoldsNoAccountIdTransferCodeOrSession) {
    TempDir dir;
    RunningServer server(dir);
    ASSERT_TRUE(server.Start()) << server.Log();
    auto client = server.Client();
    auto created = client.Post("/account", "", "");
    ASSERT_TRUE(created);
    std::string account = nlohmann::json::parse(created->body).value("account", "");
    auto issued = client.Post("/account/transfer", nlohmann::json{{"account", account}}.dump(), "");
    ASSERT_TRUE(issued);
    std::string code = nlohmann::json::parse(issued->body).value("code", "");
    // Only an answer is required here, whatever its status: the point is that the code has passed
    // through the server in a request.
    ASSERT_TRUE(client.Post("/account/redeem", nlohmann::json{{"code", code}}.dump(), ""));
    auto authorized =
        client.Post("/app.php", httplib::Params{{"request", R"({"api":"authorize"})"}});
    ASSERT_TRUE(authorized);
    std::string cookie = authorized->get_header_value("Set-Cookie");
    // Keeps the `name=value` part of the cookie and drops the attributes after the first
    // semicolon, which is the form a client sends back.
    std::string session = cookie.substr(0, cookie.find(';'));
    ASSERT_TRUE(client.Post("/app.php", {{"Cookie", session}},
                            httplib::Params{{"request", R"({"api":"test"})"}}));
    // Stopping the server first means the log is complete when it is searched, lines written
    // during the stop included.
    server.Process().Signal(SIGTERM);
    ASSERT_EQ(server.Process().Wait(10), 0);

    std::string log = server.Log();
    EXPECT_NE(log.find("\"path\":\"/account/redeem\""), std::string::npos) << log;
    // For the session only the value after the `=` is searched for, since the cookie's name alone
    // is no secret.
    for (const std::string& secret : {account, code, session.substr(session.find('=') + 1)}) {
        // An empty string is found in any text and a very short one may turn up by chance, so the
        // search below means something only for values of some length.
        ASSERT_GE(secret.size(), 8u);
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    }
}

TEST(ServerProcess, SigtermFinishesTheRequestInFlight) {
    TempDir dir;
    // Plain HTTP, so that the test can write the request to a bare socket and choose where to
    // split it.
    RunningServer server(dir, false);
    ASSERT_TRUE(server.Start()) << server.Log();
    // Half a save is sent, then SIGTERM, then the other half: the save must still be answered.
    const std::string player = server.NewAccount();
    const std::string body = SaveBody(player, 4);
    // The length announced is that of the whole body, so the server has to go on waiting after the
    // first half. `Connection: close` makes it close the connection after the answer, which ends
    // the receive loop below.
    const std::string head =
        "POST /live HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n";
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string first = head + body.substr(0, body.size() / 2);
    ASSERT_EQ(send(fd, first.data(), first.size(), 0), static_cast<ssize_t>(first.size()));
    // This pause lets the server take in the first half before the signal; the next one lets the
    // stop begin before the second half arrives. Without them the request might be complete, or
    // not yet begun, when the stop comes.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.Process().Signal(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string rest = body.substr(body.size() / 2);
    ASSERT_EQ(send(fd, rest.data(), rest.size(), 0), static_cast<ssize_t>(rest.size()));
    std::string answer;
    char buffer[4096];
    // One recv may return just a part of the answer, so the parts are collected until the server
    // closes (0) or an error occurs (-1).
    for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, got);
    close(fd);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // status line.
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
    EXPECT_EQ(server.Process().Wait(10), 0) << server.Log();
    EXPECT_EQ(Store::Open(server.StoreLocation())->GetRecord(player), RecordText(4));
}

// A loopback TCP connection to `port`.
int Connect(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // EXPECT rather than ASSERT, because a function that returns a value cannot contain the
    // latter.
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
}

// Stalled clients must not hold up a stop: all twenty connections stay open until after the server
// has ended.
TEST(ServerProcess, SigtermEndsWithinItsBoundThoughClientsNeverFinish) {
    TempDir dir;
    RunningServer server(dir, false);
    // Requests may take a minute to arrive, but a stop waits one second for them.
    ASSERT_TRUE(server.Start({"--request-seconds", "60", "--stop-seconds", "1"})) << server.Log();
    std::vector<int> clients;
    for (int i = 0; i < 20; ++i) clients.push_back(Connect(server.Port()));
    // Half of them stop mid-request, the other half never send a byte.
    const std::string half = "POST /live HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"appkey\"";
    // The header announces 100 bytes but only 9 follow, so these ten requests stay incomplete.
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end the test program.
    for (int i = 0; i < 10; ++i) send(clients[i], half.data(), half.size(), MSG_NOSIGNAL);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    server.Process().Signal(SIGTERM);
    // Eight seconds leave room around the one-second stop bound, yet are far below the 60 seconds
    // a request may take, so waiting for the requests to time out would fail here.
    EXPECT_EQ(server.Process().Wait(8), 0) << server.Log();
    // Closed only now: closing earlier would free the server of the very connections it is meant
    // to give up on.
    for (int fd : clients) close(fd);
}

TEST(ServerProcess, LogsOneJsonObjectALineAndNamesItselfInItsVersion) {
    TempDir dir;
    RunningServer server(dir, false);
    ASSERT_TRUE(server.Start()) << server.Log();
    ASSERT_TRUE(server.Client().Post("/account", "", ""));
    ASSERT_TRUE(server.Client().Get("/no-such-path"));
    server.Process().Signal(SIGTERM);
    ASSERT_EQ(server.Process().Wait(10), 0);
    std::istringstream lines(server.Log());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        SCOPED_TRACE(line);
        // With exceptions turned off, a line that is not JSON gives a discarded value, which is
        // not an object and fails the next check with the line in the trace.
        const auto json = nlohmann::json::parse(line, nullptr, false);
        ASSERT_TRUE(json.is_object());
        EXPECT_TRUE(json["time"].is_string());
        EXPECT_TRUE(json["level"].is_string());
        EXPECT_TRUE(json.contains("message") || json.contains("path"));
    }
    // Listening, three requests (the health check too), stopping, stopped.
    EXPECT_GE(count, 6);

    // Needs neither a store nor a port: it must print the version and exit by itself, or Wait
    // returns -1.
    ServerProcess version({"--version"}, dir.File("version.log"));
    EXPECT_EQ(version.Wait(10), 0);
    EXPECT_EQ(ReadFile(dir.File("version.log")).rfind("terraglob-server ", 0), 0u)
        << ReadFile(dir.File("version.log"));
}

TEST(ServerProcess, TellsTheServiceManagerItIsReadyAndStopping) {
    TempDir dir;
    // A service manager's notification socket, as systemd hands one to a unit of Type=notify.
    const std::string path = dir.File("notify");
    // A datagram socket keeps messages apart, so each recv returns exactly one notification. It is
    // bound before the server starts, as there must be an address to send to.
    int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that the copy below also has room for the closing zero byte.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A notification that never comes makes recv give up after ten seconds, and `next` then
    // returns an empty string instead of hanging the test.
    timeval wait{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    auto next = [&] {
        char message[256] = {};
        ssize_t got = recv(fd, message, sizeof message - 1, 0);
        return got > 0 ? std::string(message, static_cast<std::size_t>(got)) : std::string();
    };
    // The child inherits the environment as it is at the fork, so the variable must be set before
    // Start.
    setenv("NOTIFY_SOCKET", path.c_str(), 1);
    RunningServer server(dir, false);
    const bool started = server.Start();
    // Removed before the result is checked, so that even a failed start does not leave it set for
    // the servers of later tests.
    unsetenv("NOTIFY_SOCKET");
    ASSERT_TRUE(started) << server.Log();
    // The message may have been sent before Start returned; it waits in the socket's queue until
    // it is read here.
    EXPECT_EQ(next(), "READY=1");
    server.Process().Signal(SIGTERM);
    EXPECT_EQ(next(), "STOPPING=1");
    EXPECT_EQ(server.Process().Wait(10), 0);
    close(fd);
}

// Two sets of certificates come from two separate authorities, so which of them a client can
// verify tells which certificate the server presents.
TEST(ServerProcess, SighupLoadsARenewedCertificateForNewConnections) {
    TempDir dir;
    TestCertificates before;
    TestCertificates after;
    ASSERT_TRUE(before.Ok() && after.Ok());
    const std::string cert = dir.File("cert.pem");
    const std::string key = dir.File("key.pem");
    // Both pairs are copied to the same two paths, because those are the ones on the server's
    // command line and a reload reads them again.
    auto install = [&](const TestCertificates& pair) {
        const auto overwrite = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(pair.CertFile(), cert, overwrite);
        std::filesystem::copy_file(pair.KeyFile(), key, overwrite);
    };
    install(before);
    const int port = FreePort();
    // Started directly and not through RunningServer, whose certificate files are fixed, while
    // this test has to replace them under a running server.
    ServerProcess process({"--port", std::to_string(port), "--store",
                           "sqlite:" + dir.File("backup.db"), "--cert", cert, "--key", key},
                          dir.File("server.log"));
    // Whether a client trusting `authority` gets an answer.
    auto trusts = [&](const TestCertificates& authority) {
        // A new client for every call means a new handshake; a connection opened before the reload
        // would say nothing about the certificate for new ones.
        httplib::Client client("https://127.0.0.1:" + std::to_string(port));
        client.set_ca_cert_path(authority.CaFile().c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(2);
        auto health = client.Get("/health");
        return health && health->status == 200;
    };
    bool up = false;
    // The assignment inside the condition keeps the last result, so `up` tells after the loop
    // whether the server answered or the tries ran out.
    for (int i = 0; i < 500 && !(up = trusts(before)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(up) << ReadFile(dir.File("server.log"));
    // The second authority must fail before the reload, or its success afterwards would prove
    // nothing.
    EXPECT_FALSE(trusts(after));

    // A broken pair is refused and the old one kept.
    std::ofstream(key) << "not a key\n";
    // Only the key is broken now, while the certificate file is still the old one: the server has
    // to reject the two as a pair.
    process.Signal(SIGHUP);
    // The signal is handled at some later moment, and the log is where the test sees that it was.
    // Other words in that message would make this loop run its full five seconds.
    for (int i = 0;
         i < 500 && ReadFile(dir.File("server.log")).find("kept the old") == std::string::npos;
         ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(trusts(before)) << ReadFile(dir.File("server.log"));

    install(after);
    process.Signal(SIGHUP);
    // The log is read from its beginning each time, so this wait works only as long as the earlier
    // refusal does not contain the word "reloaded".
    for (int i = 0;
         i < 500 && ReadFile(dir.File("server.log")).find("reloaded") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(trusts(after)) << ReadFile(dir.File("server.log"));
    // The new certificate must have replaced the old one, not joined it.
    EXPECT_FALSE(trusts(before));
    process.Signal(SIGTERM);
    EXPECT_EQ(process.Wait(10), 0);
}

// Copies the SQLite store with the `backup` command while another thread keeps saving to it, then
// opens the copy like any other store.
TEST(ServerProcess, BacksUpALiveStoreConsistently) {
    TempDir dir;
    RunningServer server(dir, false);
    ASSERT_TRUE(server.Start(
        {"--saves-per-minute", "1000000", "--saves-per-minute-per-address", "1000000"}))
        << server.Log();
    const std::string player = server.NewAccount();
    // One save is complete before the copy starts, so the copy must hold a record however the
    // later saves fall.
    ASSERT_EQ(server.Client().Post("/live", SaveBody(player, 1), "")->status, 200);
    // Saves go on while the copy is made.
    std::atomic<bool> running = true;
    std::thread saver([&] {
        auto client = server.Client();
        // The answers are ignored: these saves only keep the store busy during the copy.
        for (int undo = 2; running; ++undo) client.Post("/live", SaveBody(player, undo), "");
    });
    const std::string copy = dir.File("copy.db");
    ServerProcess backup({"backup", "--store", server.StoreLocation(), copy},
                         dir.File("backup.log"));
    EXPECT_EQ(backup.Wait(30), 0) << ReadFile(dir.File("backup.log"));
    running = false;
    saver.join();
    auto store = Store::Open("sqlite:" + copy);
    EXPECT_TRUE(store->HasAccount(player));
    // Which save the copy caught depends on timing, so only the presence of a record is checked,
    // not its undo count.
    EXPECT_TRUE(store->GetRecord(player).has_value());

    // An existing file is never written over, and PostgreSQL is pg_dump's.
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    // The first case names the copy just made as its target, and the last one a source that does
    // not exist.
    const Case refused[] = {
        {{"backup", "--store", server.StoreLocation(), copy}, "exists already"},
        {{"backup", "--store", "postgresql://127.0.0.1/none", dir.File("pg.db")}, "pg_dump"},
        {{"backup", "--store", "sqlite:" + dir.File("none.db"), dir.File("x.db")}, "cannot open"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.says);
        ServerProcess process(c.arguments, dir.File("refused.log"));
        // Exactly 1 is the program's own refusal; 127 would mean it could not be run, and 128 or
        // more that a signal ended it.
        EXPECT_EQ(process.Wait(10), 1);
        EXPECT_NE(ReadFile(dir.File("refused.log")).find(c.says), std::string::npos)
            << ReadFile(dir.File("refused.log"));
    }
}

TEST(ServerProcess, RefusesABadCommandLineWithAClearError) {
    TempDir dir;
    // The second line has no `=`, and the error is expected to name the file and that line:
    // "bad.settings:2".
    std::ofstream(dir.File("bad.settings")) << "aes_key=7c9fb8a9c3848d74382ab595ba4c9f4d\nsecret\n";
    std::ofstream(dir.File("short.settings")) << "aes_key=short\naes_iv=b5e2d90c4f1a7e63\n";
    const std::string store = "sqlite:" + dir.File("store.db");
    struct Case {
        std::vector<std::string> arguments;
        const char* says;
    };
    // `says` is a piece of the message expected for each command line, so the user learns which
    // option or file is at fault. The first case gives neither a certificate nor
    // `--insecure-http`, and must be told of the latter.
    const Case cases[] = {
        {{"--store", store}, "--insecure-http"},
        {{"--insecure-http", "--store", "mysql://db"}, "unknown store"},
        {{"--insecure-http", "--store", store, "--settings", dir.File("none")}, "cannot read"},
        {{"--insecure-http", "--store", store, "--settings", dir.File("bad.settings")},
         "bad.settings:2"},
        {{"--insecure-http", "--store", store, "--settings", dir.File("short.settings")},
         "32 characters"},
        {{"--cert", dir.File("none.pem"), "--key", dir.File("none.key"), "--store", store},
         "certificate"},
        {{"--threads", "0"}, "threads"},
        {{"--no-such-option"}, "no-such-option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The log is emptied at each start, so a message found below belongs to this case and not
        // to the one before.
        ServerProcess process(c.arguments, dir.File("out.log"));
        int code = process.Wait(10);
        // Also fails on -1, which Wait returns when the server accepted the command line and is
        // still running; the destructor then kills it.
        EXPECT_GT(code, 0);
        EXPECT_LT(code, 128) << "crashed";
        EXPECT_NE(ReadFile(dir.File("out.log")).find(c.says), std::string::npos)
            << ReadFile(dir.File("out.log"));
    }
}

}  // namespace
}  // namespace tg::server::test
