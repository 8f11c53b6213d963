// Two server processes on one PostgreSQL behind a round-robin haproxy are one service: the
// game's whole flow passes through the balancer whichever server answers each request, the
// rate limits hold across both, and killing one under load loses no acknowledged save while
// the other keeps serving.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "server/FreePort.h"
#include "server/ServerProcess.h"
#include "server/Store.h"
#include "server/TempDir.h"
#include "server/TestPostgres.h"
#include "server/TestRecords.h"

namespace tg::server::test {
namespace {

constexpr const char* kHaproxy = "/usr/sbin/haproxy";
// The balancer reaches the servers from this address, the only one they trust; the tests'
// clients come from 127.0.0.1, so a header they make up is not believed.
constexpr const char* kProxySource = "127.0.0.2";
constexpr int kRedeemsPerMinute = 4;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// PostgreSQL, two servers and haproxy in front of them, each on a free loopback port.
class Balanced {
public:
    // Starts everything; empty when all is serving, else why not (a reason to skip when
    // PostgreSQL or haproxy is missing).
    std::string Start() {
        if (access(kHaproxy, X_OK) != 0) return "haproxy is not installed (scripts/bootstrap)";
        if (_postgres.Address().empty())
            return "PostgreSQL could not start: " + _postgres.Problem();
        std::ofstream(_dir.File("settings")) << "session_key=" << std::string(40, 'k') << "\n";
        for (int i = 0; i < 2; ++i) {
            do {
                _ports[i] = FreePort();
            } while (i == 1 && _ports[1] == _ports[0]);
            _servers[i] = std::make_unique<ServerProcess>(
                std::vector<std::string>{"--insecure-http", "--port", std::to_string(_ports[i]),
                                         "--store", _postgres.Address(), "--settings",
                                         _dir.File("settings"), "--trusted-proxy",
                                         std::string(kProxySource) + "/32", "--redeems-per-minute",
                                         std::to_string(kRedeemsPerMinute), "--saves-per-minute",
                                         "1000000", "--saves-per-minute-per-address", "1000000"},
                ServerLog(i));
        }
        // The balancer starts once both servers serve: a server it finds down at its start
        // it only tries again after a check interval.
        if (!Serving({_ports[0], _ports[1]})) return Failed();
        _port = FreePort();
        std::ofstream(_dir.File("haproxy.cfg"))
            << "global\n  maxconn 2000\n"
               "defaults\n  mode http\n  timeout connect 1s\n  timeout client 10s\n"
               "  timeout server 10s\n  option forwardfor\n  retries 3\n  option redispatch\n"
               "frontend front\n  bind 127.0.0.1:"
            << _port
            << "\n  default_backend servers\n"
               "backend servers\n  balance roundrobin\n  option httpchk GET /health\n"
            << "  server one 127.0.0.1:" << _ports[0] << " source " << kProxySource
            << " check inter 100ms fall 1 rise 1\n"
            << "  server two 127.0.0.1:" << _ports[1] << " source " << kProxySource
            << " check inter 100ms fall 1 rise 1\n";
        _haproxy = std::make_unique<ServerProcess>(
            std::vector<std::string>{"-db", "-f", _dir.File("haproxy.cfg")},
            _dir.File("haproxy.log"), kHaproxy);
        if (Serving({_port})) return "";
        return Failed();
    }

    // Whether every one of `ports` answers its health check, waiting a few seconds at most.
    static bool Serving(const std::vector<int>& ports) {
        for (int i = 0; i < 500; ++i) {
            bool up = true;
            for (int port : ports) {
                httplib::Client client("127.0.0.1", port);
                client.set_connection_timeout(1);
                auto health = client.Get("/health");
                up = up && health && health->status == 200;
            }
            if (up) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // A start that failed, though everything needed is installed, fails the test.
    std::string Failed() const {
        ADD_FAILURE() << "the balanced servers did not start:\n"
                      << ReadFile(ServerLog(0)) << ReadFile(ServerLog(1)) << BalancerLog();
        return "did not start";
    }

    // A client of the balancer; each request opens a connection of its own, so round robin
    // sends consecutive requests to alternate servers.
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", _port);
        client.set_connection_timeout(2);
        client.set_read_timeout(5);
        return client;
    }
    nlohmann::json PostJson(const std::string& path, const nlohmann::json& body, int& status) {
        auto answer = Client().Post(path, body.is_null() ? "" : body.dump(), "");
        status = answer ? answer->status : 0;
        return answer ? nlohmann::json::parse(answer->body, nullptr, false) : nlohmann::json();
    }
    ServerProcess& Server(int i) { return *_servers[i]; }
    std::string ServerLog(int i) const { return _dir.File("server-" + std::to_string(i) + ".log"); }
    std::string BalancerLog() const { return ReadFile(_dir.File("haproxy.log")); }
    const std::string& StoreLocation() const { return _postgres.Address(); }

private:
    TempDir _dir;
    TestPostgres _postgres;
    std::array<int, 2> _ports{};
    std::array<std::unique_ptr<ServerProcess>, 2> _servers;
    std::unique_ptr<ServerProcess> _haproxy;
    int _port = 0;
};

std::string SaveBody(const std::string& user, int undo) {
    return nlohmann::json{
        {"appkey", "terraglob"}, {"username", user}, {"order", 0}, {"data", RecordText(undo)}}
        .dump();
}
std::string LoadBody(const std::string& user) {
    return nlohmann::json{{"appkey", "terraglob"}, {"username", user}, {"order", 1}}.dump();
}

// How many requests to `path` a server's log holds.
int Served(const std::string& log, const std::string& path) {
    int count = 0;
    const std::string needle = "\"path\":\"" + path + "\"";
    for (auto at = log.find(needle); at != std::string::npos; at = log.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

TEST(ScaleOut, TheGamesWholeFlowPassesThroughTheBalancerAndLimitsHoldAcrossServers) {
    std::signal(SIGPIPE, SIG_IGN);
    Balanced service;
    if (std::string why = service.Start(); !why.empty()) GTEST_SKIP() << why;
    int status = 0;
    // Sign-in.
    const std::string account = service.PostJson("/account", nullptr, status).value("account", "");
    ASSERT_EQ(status, 200);
    ASSERT_EQ(account.size(), 32u);
    // Backup save and load, alternating servers: each sees what the other kept.
    for (int undo = 1; undo <= 4; ++undo) {
        auto saved = service.Client().Post("/live", SaveBody(account, undo), "");
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->status, 200) << saved->body;
        auto loaded = service.Client().Post("/live", LoadBody(account), "");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(nlohmann::json::parse(loaded->body), RecordText(undo));
    }
    // A transfer code issued by one server is redeemed on the other.
    const std::string code =
        service.PostJson("/account/transfer", {{"account", account}}, status).value("code", "");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(service.PostJson("/account/redeem", {{"code", code}}, status).value("account", ""),
              account);
    // A protocol session authorized on one server passes the test on both.
    auto authorized =
        service.Client().Post("/app.php", httplib::Params{{"request", R"({"api":"authorize"})"}});
    ASSERT_TRUE(authorized);
    const std::string cookie = authorized->get_header_value("Set-Cookie");
    const std::string session = cookie.substr(0, cookie.find(';'));
    for (int i = 0; i < 4; ++i) {
        auto tested = service.Client().Post("/app.php", {{"Cookie", session}},
                                            httplib::Params{{"request", R"({"api":"test"})"}});
        ASSERT_TRUE(tested);
        EXPECT_EQ(nlohmann::json::parse(tested->body).value("code", -1), 0) << tested->body;
    }
    // The redeem limit counts attempts on both servers together (one redeem made above); a
    // forwarded address the client made up does not reset it.
    for (int attempt = 2; attempt <= kRedeemsPerMinute + 1; ++attempt) {
        SCOPED_TRACE(attempt);
        auto answer = service.Client().Post(
            "/account/redeem", {{"X-Forwarded-For", "198.51.100." + std::to_string(attempt)}},
            R"({"code":"WRONG234"})", "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, attempt <= kRedeemsPerMinute ? 404 : 429);
    }
    // Both servers took part.
    for (int i = 0; i < 2; ++i) {
        EXPECT_GE(Served(ReadFile(service.ServerLog(i)), "/app.php"), 2) << "server " << i << "\n"
                                                                         << service.BalancerLog();
        EXPECT_GE(Served(ReadFile(service.ServerLog(i)), "/live"), 2) << "server " << i;
    }
}

TEST(ScaleOut, KillingOneServerUnderLoadLosesNoAcknowledgedSaveAndTheOtherKeepsServing) {
    std::signal(SIGPIPE, SIG_IGN);
    Balanced service;
    if (std::string why = service.Start(); !why.empty()) GTEST_SKIP() << why;
    constexpr int kClients = 4;
    std::vector<std::string> accounts;
    for (int c = 0; c < kClients; ++c) {
        int status = 0;
        accounts.push_back(service.PostJson("/account", nullptr, status).value("account", ""));
        ASSERT_EQ(status, 200);
    }
    std::atomic<bool> running = true;
    std::atomic<bool> killed = false;
    std::array<std::atomic<int>, kClients> acknowledged{};
    std::array<std::atomic<int>, kClients> acknowledgedAfterKill{};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c) {
        clients.emplace_back([&, c] {
            for (int undo = 1; running; ++undo) {
                auto answer = service.Client().Post("/live", SaveBody(accounts[c], undo), "");
                if (answer && answer->status == 200) {
                    acknowledged[c] = undo;
                    if (killed) ++acknowledgedAfterKill[c];
                }
            }
        });
    }
    auto allAtLeast = [](const auto& counts, int least) {
        for (const auto& count : counts) {
            if (count < least) return false;
        }
        return true;
    };
    for (int i = 0; i < 500 && !allAtLeast(acknowledged, 20); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    service.Server(0).Signal(SIGKILL);
    killed = true;
    EXPECT_EQ(service.Server(0).Wait(5), 128 + SIGKILL);
    for (int i = 0; i < 500 && !allAtLeast(acknowledgedAfterKill, 20); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    running = false;
    for (auto& client : clients) client.join();

    auto store = Store::Open(service.StoreLocation());
    for (int c = 0; c < kClients; ++c) {
        SCOPED_TRACE("client " + std::to_string(c));
        EXPECT_GE(acknowledgedAfterKill[c], 20) << "the other server kept serving";
        const int last = acknowledged[c];
        // The last acknowledged record, or one in flight after it: never an older one.
        auto stored = store->GetRecord(accounts[c]);
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(*stored == RecordText(last) || *stored == RecordText(last + 1))
            << "acknowledged " << last << ", kept undo " << RecordOf(*stored)._undoItemCount;
    }
}

}  // namespace
}  // namespace tg::server::test
