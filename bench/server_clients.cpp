// Benchmark of terraglob-server (the program, run as a child process) against the clients a
// public server meets, each scenario against a baseline run in the same command:
//
//   bench_server_clients slow  [--seconds S]   500 trickling + 3000 silent sockets: an honest
//                                              client's latency against its own, alone
//   bench_server_clients flood                 400 MB of header lines on 4 connections: what
//                                              is answered, and the server's memory
//   bench_server_clients scale [--seconds S] [--clients N] [--tls]
//                                              two servers behind haproxy on one PostgreSQL
//                                              against one: throughput, p99, saves lost;
//                                              with --tls each server speaks HTTPS itself and
//                                              haproxy passes the connections through
//
// Memory is the server process's resident set, sampled every 50 ms.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/Base64.h"
#include "model/RecordSerializer.h"
#include "server/FreePort.h"
#include "server/ServerProcess.h"
#include "server/Store.h"
#include "server/TempDir.h"
#include "server/TestCertificates.h"
#include "server/TestPostgres.h"
#include "server/TestRecords.h"

namespace {

using Clock = std::chrono::steady_clock;
using tg::server::test::FreePort;
using tg::server::test::ServerProcess;
using tg::server::test::TempDir;

double Millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

// Resident memory of a process in MB.
double ResidentMb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0;
}

// Samples a process's memory until stopped; the highest seen.
class MemoryWatch {
public:
    explicit MemoryWatch(pid_t pid)
        : _thread([this, pid] {
              while (_running) {
                  _peak = std::max(_peak.load(), ResidentMb(pid));
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    ~MemoryWatch() { Stop(); }
    double Stop() {
        _running = false;
        if (_thread.joinable()) _thread.join();
        return _peak;
    }

private:
    std::atomic<bool> _running = true;
    std::atomic<double> _peak = 0;
    std::thread _thread;
};

// A TCP connection to the loopback port from `from`; -1 when it failed.
int Connect(int port, const char* from) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, from, &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// The server binary on a free port with `extra` arguments, serving once it answers.
struct RunningServer {
    RunningServer(const TempDir& dir, const std::string& name, std::vector<std::string> extra,
                  const tg::server::test::TestCertificates* tls = nullptr)
        : port(FreePort()) {
        std::vector<std::string> arguments = {"--port", std::to_string(port)};
        if (tls) {
            arguments.insert(arguments.end(), {"--cert", tls->CertFile(), "--key", tls->KeyFile()});
        } else {
            arguments.push_back("--insecure-http");
        }
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        process = std::make_unique<ServerProcess>(arguments, dir.File(name + ".log"));
        auto serving = [&] { return tls ? ServingTls(port, *tls) : Serving(port); };
        for (int i = 0; i < 500 && !serving(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!serving()) {
            std::ifstream log(dir.File(name + ".log"));
            std::stringstream text;
            text << log.rdbuf();
            std::fprintf(stderr, "the server did not start:\n%s", text.str().c_str());
            std::exit(EXIT_FAILURE);
        }
    }
    static bool Serving(int port) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(1);
        auto health = client.Get("/health");
        return health && health->status == 200;
    }
    static bool ServingTls(int port, const tg::server::test::TestCertificates& tls) {
        httplib::SSLClient client("127.0.0.1", port);
        client.set_ca_cert_path(tls.CaFile().c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(1);
        auto health = client.Get("/health");
        return health && health->status == 200;
    }
    int port;
    std::unique_ptr<ServerProcess> process;
};

// An honest client: a GET /health on a new connection at a steady pace for `seconds`; the
// latencies and how many were refused or failed.
struct Honest {
    std::vector<double> millis;
    int failed = 0;
};
Honest HonestClient(int port, double seconds) {
    Honest result;
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(5);
        client.set_read_timeout(5);
        const auto start = Clock::now();
        auto answer = client.Get("/health");
        if (answer && answer->status == 200) {
            result.millis.push_back(Millis(Clock::now() - start));
        } else {
            ++result.failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return result;
}

int Slow(double seconds) {
    TempDir dir;
    RunningServer server(dir, "server", {"--store", "sqlite:" + dir.File("store.db")});
    const pid_t pid = server.process->Pid();
    const Honest alone = HonestClient(server.port, seconds);

    // Silent sockets from 60 addresses (50 each, under the per-address cap), tricklers from 10
    // more; each is opened again whenever the server closes it, so the numbers hold throughout.
    constexpr int kSilent = 3000, kTrickling = 500;
    std::atomic<bool> running = true;
    std::atomic<long> reopened = 0;
    auto address = [](int group) { return "127.0.1." + std::to_string(group + 1); };
    std::thread attackers([&] {
        std::vector<int> fds(kSilent + kTrickling, -1);
        std::vector<std::string> from(fds.size());
        for (std::size_t i = 0; i < fds.size(); ++i) {
            from[i] = i < kSilent ? address(static_cast<int>(i) / 50)
                                  : address(60 + static_cast<int>(i - kSilent) / 50);
        }
        const std::string head = "GET /health HTTP/1.1\r\nHost: x\r\nX-Slow: ";
        auto open = [&](std::size_t i) {
            fds[i] = Connect(server.port, from[i].c_str());
            if (fds[i] >= 0 && i >= kSilent) send(fds[i], head.data(), head.size(), MSG_NOSIGNAL);
        };
        for (std::size_t i = 0; i < fds.size(); ++i) open(i);
        std::vector<pollfd> polls(fds.size());
        auto lastByte = Clock::now();
        while (running) {
            for (std::size_t i = 0; i < fds.size(); ++i) polls[i] = {fds[i], POLLIN, 0};
            poll(polls.data(), polls.size(), 20);
            const bool byteDue = Clock::now() - lastByte > std::chrono::milliseconds(200);
            if (byteDue) lastByte = Clock::now();
            for (std::size_t i = 0; i < fds.size(); ++i) {
                bool closed = fds[i] < 0 || (polls[i].revents & (POLLIN | POLLHUP | POLLERR));
                if (!closed && byteDue && i >= kSilent) {
                    closed = send(fds[i], "a", 1, MSG_NOSIGNAL) != 1;
                }
                if (closed) {
                    if (fds[i] >= 0) close(fds[i]);
                    ++reopened;
                    open(i);
                }
            }
        }
        for (int fd : fds) close(fd);
    });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    MemoryWatch memory(pid);
    // What the server says it holds, halfway through.
    double held = 0;
    std::thread count([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds / 2));
        httplib::Client client("127.0.0.1", server.port);
        if (auto metrics = client.Get("/metrics")) {
            auto at = metrics->body.find("\nterraglob_open_connections ");
            if (at != std::string::npos) held = std::atof(metrics->body.c_str() + at + 28);
        }
    });
    const Honest attacked = HonestClient(server.port, seconds);
    count.join();
    const double peak = memory.Stop();
    running = false;
    attackers.join();

    std::printf("slow clients: %d silent + %d trickling sockets, held open for %.0f s\n", kSilent,
                kTrickling, seconds);
    std::printf("  honest alone:       %5zu requests, p50 %6.2f ms, p99 %6.2f ms, failed %d\n",
                alone.millis.size(), Percentile(alone.millis, 0.5), Percentile(alone.millis, 0.99),
                alone.failed);
    std::printf("  honest under load:  %5zu requests, p50 %6.2f ms, p99 %6.2f ms, failed %d\n",
                attacked.millis.size(), Percentile(attacked.millis, 0.5),
                Percentile(attacked.millis, 0.99), attacked.failed);
    std::printf("  p99 under load / alone: %.2f; attacking sockets the server closed: %ld\n",
                Percentile(attacked.millis, 0.99) / std::max(0.001, Percentile(alone.millis, 0.99)),
                reopened.load());
    std::printf("  connections open halfway (server's own count): %.0f\n", held);
    std::printf("  server memory peak under load: %.1f MB\n", peak);
    return attacked.failed == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

int Flood() {
    TempDir dir;
    RunningServer server(dir, "server", {"--store", "sqlite:" + dir.File("store.db")});
    const pid_t pid = server.process->Pid();
    const double before = ResidentMb(pid);
    MemoryWatch memory(pid);
    constexpr int kConnections = 4;
    constexpr long long kBytesEach = 100LL * 1024 * 1024;
    std::vector<std::thread> flooders;
    std::vector<long long> sent(kConnections, 0);
    std::vector<std::string> answers(kConnections);
    for (int c = 0; c < kConnections; ++c) {
        flooders.emplace_back([&, c] {
            int fd = Connect(server.port, "127.0.0.1");
            if (fd < 0) return;
            std::string line = "X-Flood: " + std::string(990, 'a') + "\r\n";
            std::string first = "GET /health HTTP/1.1\r\nHost: x\r\n";
            send(fd, first.data(), first.size(), MSG_NOSIGNAL);
            std::string chunk;
            for (int i = 0; i < 64; ++i) chunk += line;
            while (sent[c] < kBytesEach) {
                ssize_t n = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                if (n <= 0) break;
                sent[c] += n;
            }
            char buffer[512] = {};
            ssize_t got = recv(fd, buffer, sizeof buffer - 1, MSG_DONTWAIT);
            if (got > 0) answers[c] = std::string(buffer, static_cast<std::size_t>(got));
            close(fd);
        });
    }
    for (auto& thread : flooders) thread.join();
    const double peak = memory.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const double after = ResidentMb(pid);
    std::printf("header flood: %d connections, up to %lld MB each\n", kConnections,
                kBytesEach / (1024 * 1024));
    for (int c = 0; c < kConnections; ++c) {
        std::printf("  connection %d: %8.2f MB written before the server closed it; answer: %s\n",
                    c, static_cast<double>(sent[c]) / (1024 * 1024),
                    answers[c].empty() ? "(none read)"
                                       : answers[c].substr(0, answers[c].find('\r')).c_str());
    }
    std::printf(
        "  server memory: %.1f MB before, %.1f MB peak, %.1f MB after (peak / before %.2f)\n",
        before, peak, after, peak / std::max(0.1, before));
    std::ifstream log(dir.File("server.log"));
    std::stringstream text;
    text << log.rdbuf();
    int refused = 0;
    for (auto at = text.str().find("headers over the byte cap"); at != std::string::npos;
         at = text.str().find("headers over the byte cap", at + 1)) {
        ++refused;
    }
    std::printf("  refused at the 16 KiB header cap (log): %d of %d\n", refused, kConnections);
    return refused == kConnections ? EXIT_SUCCESS : EXIT_FAILURE;
}

using tg::server::test::RecordText;

struct ScaleResult {
    double requestsPerSecond = 0;
    double saveP99 = 0;
    double loadP99 = 0;
    long failed = 0;
    int lost = 0;
};

// `servers` servers on `postgres` behind haproxy, `clients` clients saving and loading.
ScaleResult Scale(const tg::server::test::TestPostgres& postgres, int servers, int clients,
                  double seconds, const tg::server::test::TestCertificates* tls) {
    TempDir dir;
    std::vector<std::unique_ptr<RunningServer>> running;
    for (int i = 0; i < servers; ++i) {
        running.push_back(std::make_unique<RunningServer>(
            dir, "server-" + std::to_string(i),
            std::vector<std::string>{"--store", postgres.Address(), "--trusted-proxy",
                                     "127.0.0.2/32", "--accounts-per-minute", "100000",
                                     "--saves-per-minute", "1000000",
                                     "--saves-per-minute-per-address", "1000000"},
            tls));
    }
    const int port = FreePort();
    {
        std::ofstream config(dir.File("haproxy.cfg"));
        // Plain HTTP goes through haproxy's HTTP mode (which names the client); HTTPS passes
        // through its TCP mode to the servers, which do the TLS work themselves.
        config << "global\n  maxconn 4000\n  nbthread 4\ndefaults\n  mode "
               << (tls ? "tcp" : "http")
               << "\n  timeout connect 1s\n  timeout client 10s\n  timeout server 10s\n"
               << (tls ? "" : "  option forwardfor\n")
               << "frontend front\n  bind 127.0.0.1:" << port
               << "\n  default_backend servers\nbackend servers\n  balance roundrobin\n";
        for (int i = 0; i < servers; ++i) {
            config << "  server s" << i << " 127.0.0.1:" << running[i]->port
                   << " source 127.0.0.2\n";
        }
    }
    ServerProcess haproxy({"-db", "-f", dir.File("haproxy.cfg")}, dir.File("haproxy.log"),
                          "/usr/sbin/haproxy");
    auto serving = [&] {
        return tls ? RunningServer::ServingTls(port, *tls) : RunningServer::Serving(port);
    };
    for (int i = 0; i < 500 && !serving(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Over HTTPS each save and its load come on a connection of their own, as a game's do (it
    // backs up when it goes to the background); plain HTTP keeps its connections.
    const std::string address =
        std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port);
    auto makeClient = [&] {
        auto client = std::make_unique<httplib::Client>(address);
        if (tls) {
            client->set_ca_cert_path(tls->CaFile().c_str());
            client->enable_server_certificate_verification(true);
        }
        client->set_keep_alive(true);
        client->set_tcp_nodelay(true);
        return client;
    };
    std::atomic<bool> go = true;
    std::vector<std::vector<double>> saves(clients), loads(clients);
    std::vector<int> acknowledged(clients, 0);
    std::vector<std::string> accounts(clients);
    std::vector<long> failed(clients, 0);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            auto client = makeClient();
            auto created = client->Post("/account", "", "");
            if (!created || created->status != 200) return;
            accounts[c] = nlohmann::json::parse(created->body).value("account", "");
            const std::string load = nlohmann::json{
                {"appkey", "terraglob"},
                {"username", accounts[c]},
                {"order", 1}}.dump();
            for (int undo = 1; go; ++undo) {
                const std::string save = nlohmann::json{
                    {"appkey", "terraglob"},
                    {"username", accounts[c]},
                    {"order", 0},
                    {"data",
                     RecordText(undo)}}.dump();
                if (tls) client = makeClient();
                auto start = Clock::now();
                auto saved = client->Post("/live", save, "");
                auto middle = Clock::now();
                auto loaded = client->Post("/live", load, "");
                auto end = Clock::now();
                if (saved && saved->status == 200) {
                    acknowledged[c] = undo;
                    saves[c].push_back(Millis(middle - start));
                } else {
                    ++failed[c];
                }
                if (loaded && loaded->status == 200) {
                    loads[c].push_back(Millis(end - middle));
                } else {
                    ++failed[c];
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    go = false;
    for (auto& thread : threads) thread.join();
    ScaleResult result;
    std::vector<double> allSaves, allLoads;
    for (int c = 0; c < clients; ++c) {
        allSaves.insert(allSaves.end(), saves[c].begin(), saves[c].end());
        allLoads.insert(allLoads.end(), loads[c].begin(), loads[c].end());
        result.failed += failed[c];
    }
    result.requestsPerSecond = static_cast<double>(allSaves.size() + allLoads.size()) / seconds;
    result.saveP99 = Percentile(allSaves, 0.99);
    result.loadP99 = Percentile(allLoads, 0.99);
    auto store = tg::server::Store::Open(postgres.Address());
    for (int c = 0; c < clients; ++c) {
        if (acknowledged[c] > 0 && store->GetRecord(accounts[c]) != RecordText(acknowledged[c])) {
            ++result.lost;
        }
    }
    return result;
}

int ScaleOut(double seconds, int clients, bool https) {
    tg::server::test::TestPostgres postgres(true);
    if (postgres.Address().empty()) {
        std::printf("scale-out skipped: %s\n", postgres.Problem().c_str());
        return EXIT_FAILURE;
    }
    std::optional<tg::server::test::TestCertificates> tls;
    if (https) tls.emplace();
    std::printf(
        "scale-out: %d clients through haproxy, %s, PostgreSQL with fsync on, %.0f s each\n",
        clients,
        https ? "HTTPS at the servers, a connection per save and load" : "plain HTTP, kept alive",
        seconds);
    ScaleResult results[2];
    for (int servers : {1, 2}) {
        const ScaleResult& r = results[servers - 1] =
            Scale(postgres, servers, clients, seconds, tls ? &*tls : nullptr);
        std::printf(
            "  %d server%s: %8.0f req/s, save p99 %6.2f ms, load p99 %6.2f ms, "
            "failed %ld, acknowledged saves lost %d\n",
            servers, servers == 1 ? " " : "s", r.requestsPerSecond, r.saveP99, r.loadP99, r.failed,
            r.lost);
    }
    std::printf("  throughput two / one: %.2f\n",
                results[1].requestsPerSecond / std::max(1.0, results[0].requestsPerSecond));
    return results[0].lost + results[1].lost == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    // Each figure shows as it comes, also into a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Thousands of sockets: take every descriptor the system allows.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    const std::string scenario = argc > 1 ? argv[1] : "";
    double seconds = 10;
    int clients = 32;
    bool https = false;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--tls") == 0) https = true;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            seconds = std::clamp(std::atof(argv[i + 1]), 1.0, 600.0);
        }
        if (std::strcmp(argv[i], "--clients") == 0) {
            clients = std::clamp(std::atoi(argv[i + 1]), 1, 1000);
        }
    }
    if (scenario == "slow") return Slow(seconds);
    if (scenario == "flood") return Flood();
    if (scenario == "scale") return ScaleOut(seconds, clients, https);
    std::fprintf(stderr,
                 "usage: bench_server_clients slow|flood|scale [--seconds S] [--clients N] "
                 "[--tls]\n");
    return 2;
}
