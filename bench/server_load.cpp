// Load benchmark of terraglob-server: bounded concurrent clients on loopback, for a bounded
// time, saving and loading their own records over HTTPS with keep-alive; reports requests per
// second and latency percentiles of save and load for each store, and checks at the end that
// every acknowledged save is the record kept.
//
//   bench_server_load [--seconds S] [--clients N]
//
// PostgreSQL runs on a throwaway cluster (with fsync on) when one can start, and is reported as
// skipped if not.
#include <httplib.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "model/Base64.h"
#include "model/RecordSerializer.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/TempDir.h"
#include "server/TestCertificates.h"
#include "server/TestPostgres.h"
#include "server/TestRecords.h"

namespace {

using Clock = std::chrono::steady_clock;
using tg::server::test::TempDir;

using tg::server::test::RecordText;

// Latencies of one kind of request, in microseconds.
struct Timings {
    // Holds successful requests only; failed ones are counted apart, so a quick refusal cannot
    // pull the percentiles down.
    std::vector<double> micros;
    long failures = 0;

    // Sorts micros in place, so the order of the requests is gone afterwards. The rate divides by
    // the requested run time, which saves and loads share because each client alternates between
    // them.
    void Report(const char* store, const char* kind, double seconds) {
        std::sort(micros.begin(), micros.end());
        // The index is rounded down: with 200 samples, q = 0.99 gives 0.99 * 199 = 197.01, so
        // element 197. The empty case is answered first because size() - 1 would wrap round on an
        // unsigned zero.
        auto at = [&](double q) {
            return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(q * (micros.size() - 1))];
        };
        std::printf(
            "%-10s %-5s %8zu requests %9.0f req/s  p50 %7.2f ms  p99 %7.2f ms  failed %ld\n", store,
            kind, micros.size(), micros.size() / seconds, at(0.50) / 1000.0, at(0.99) / 1000.0,
            failures);
    }
};

// Runs the load against one store; false when an acknowledged save was lost.
bool RunLoad(const char* name, const std::string& store, int clients, double seconds) {
    tg::server::test::TestCertificates certificates;
    if (!certificates.Ok()) {
        std::printf("%-10s skipped: openssl could not make certificates\n", name);
        return true;
    }
    tg::server::ServerConfig config;
    config.port = 0;
    config.certFile = certificates.CertFile();
    config.keyFile = certificates.KeyFile();
    config.store = store;
    config.threads = clients;
    // The load is many players' worth from one address, far above any one player's pace.
    config.accountsPerMinute = 100000;
    config.savesPerMinute = 100000000;
    config.savesPerMinutePerAddress = 100000000;
    tg::server::Server server(config);
    int port = server.Bind();
    std::thread serving([&] { server.Run(); });

    std::atomic<bool> running = true;
    std::vector<Timings> saves(clients);
    std::vector<Timings> loads(clients);
    std::vector<int> acknowledged(clients, 0);
    std::vector<std::string> users(clients);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            httplib::Client client("https://127.0.0.1:" + std::to_string(port));
            client.set_ca_cert_path(certificates.CaFile().c_str());
            client.enable_server_certificate_verification(true);
            client.set_keep_alive(true);
            // As libcurl does by default for the game.
            client.set_tcp_nodelay(true);
            // An account the server issued, as the game's sign-in gets one.
            auto created = client.Post("/account", "", "");
            if (!created || created->status != 200) return;
            const std::string user = users[c] =
                nlohmann::json::parse(created->body, nullptr, false).value("account", "");
            const std::string load =
                nlohmann::json{{"appkey", "terraglob"}, {"username", user}, {"order", 1}}.dump();
            for (int undo = 1; running; ++undo) {
                std::string save = nlohmann::json{
                    {"appkey", "terraglob"},
                    {"username", user},
                    {"order", 0},
                    {"data",
                     RecordText(undo)}}.dump();
                auto start = Clock::now();
                auto saved = client.Post("/live?dnl=1", save, "");
                auto middle = Clock::now();
                auto loaded = client.Post("/live?dnl=1", load, "");
                auto end = Clock::now();
                if (saved && saved->status == 200) {
                    acknowledged[c] = undo;
                    saves[c].micros.push_back(
                        std::chrono::duration<double, std::micro>(middle - start).count());
                } else {
                    ++saves[c].failures;
                }
                if (loaded && loaded->status == 200) {
                    loads[c].micros.push_back(
                        std::chrono::duration<double, std::micro>(end - middle).count());
                } else {
                    ++loads[c].failures;
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    running = false;
    for (auto& thread : threads) thread.join();
    server.Stop();
    serving.join();

    Timings save;
    Timings load;
    for (int c = 0; c < clients; ++c) {
        save.micros.insert(save.micros.end(), saves[c].micros.begin(), saves[c].micros.end());
        load.micros.insert(load.micros.end(), loads[c].micros.begin(), loads[c].micros.end());
        save.failures += saves[c].failures;
        load.failures += loads[c].failures;
    }
    save.Report(name, "save", seconds);
    load.Report(name, "load", seconds);

    auto check = tg::server::Store::Open(store);
    int lost = 0;
    for (int c = 0; c < clients; ++c) {
        if (acknowledged[c] > 0 && check->GetRecord(users[c]) != RecordText(acknowledged[c])) {
            ++lost;
        }
    }
    std::printf("%-10s acknowledged saves lost: %d of %d accounts\n", name, lost, clients);
    return lost == 0;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    int clients = 8;
    // Options are read in pairs, so a last option without its value is ignored. Text that is no
    // number reads as 0 and is clamped to 0.1 seconds or 1 client.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::clamp(std::atof(argv[i + 1]), 0.1, 600.0);
        if (std::strcmp(argv[i], "--clients") == 0)
            clients = std::clamp(std::atoi(argv[i + 1]), 1, 256);
    }
    // Writing to a connection the other end has closed would otherwise end the whole process.
    std::signal(SIGPIPE, SIG_IGN);
    // The access log of every request would measure the terminal, not the server.
    spdlog::set_level(spdlog::level::warn);
    std::printf("%d clients, %.1f s per store, HTTPS with keep-alive on loopback\n", clients,
                seconds);
    bool ok = true;
    {
        TempDir dir;
        ok = RunLoad("sqlite", "sqlite:" + dir.File("bench.db"), clients, seconds) && ok;
    }
    tg::server::test::TestPostgres postgres(true);
    if (postgres.Address().empty()) {
        std::printf("%-10s skipped: %s\n", "postgresql", postgres.Problem().c_str());
    } else {
        // RunLoad stands left of && so that it runs even when the first store has already failed.
        ok = RunLoad("postgresql", postgres.Address(), clients, seconds) && ok;
    }
    // Only lost saves make the exit code a failure; failed requests, low rates and skipped stores
    // do not.
    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
