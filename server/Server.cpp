/*
 * Joins the endpoints to one store and one HTTP listener, with a second listener for metrics when
 * configured. Each request on the main listener passes through Handle, which routes it, turns
 * exceptions into error replies, then counts and logs the outcome; the metrics listener bypasses
 * that path. Bind comes before Run, because it creates the metrics listener that Run starts on its
 * own thread. Run lasts until the main listener stops, and then ends the metrics thread.
 */
#include "server/Server.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/Accounts.h"
#include "server/BackupEndpoint.h"
#include "server/Form.h"
#include "server/HttpServer.h"
#include "server/Log.h"
#include "server/ProtocolEndpoint.h"

namespace tg::server {

namespace {

using Clock = std::chrono::steady_clock;

// Wall-clock time, since the store keeps times that must still mean the same after a restart or in
// another process; the steady clock above serves only to measure durations.
std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

Server::Server(ServerConfig config) : _config(std::move(config)) {
    // An empty std::function throws when called, so the default must be in place before the
    // endpoints receive it.
    if (!_config.now) _config.now = SystemSeconds;
    try {
        _proxies = TrustedProxies(_config.trustedProxies);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(std::string("--trusted-proxy: ") + e.what());
    }
    std::optional<Cipher> cipher;
    // True when just one of the two is set. With neither, cipher stays empty and the protocol
    // endpoint works in plain text.
    if (_config.aesKey.has_value() != _config.aesIv.has_value()) {
        throw std::runtime_error("the AES key and IV are set together or not at all");
    }
    if (_config.aesKey) {
        try {
            cipher.emplace(*_config.aesKey, *_config.aesIv);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(e.what());
        }
    }
    SessionTokens sessions;
    if (_config.sessionKey) {
        try {
            sessions = SessionTokens(*_config.sessionKey);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(e.what());
        }
    }
    HttpLimits limits = _config.http;
    // The thread count replaces whatever worker count the HTTP limits carried.
    limits.workers = _config.threads;
    // The handlers capture this and use members that are filled further down, such as the
    // endpoints. That works because the listener is bound only later, in Bind; it also means the
    // object must stay at its address.
    _http = std::make_unique<HttpServer>(
        limits, [this](const HttpRequest& request) { return Handle(request); },
        [](const std::string& peer, int status, const char* why) {
            Log::Write(
                Log::Level::Info,
                {{"status", status}, {"client", peer}, {"event", std::string("refused: ") + why}});
        },
        [this](const std::string& peer) { return _proxies.Contains(peer); });
    if (!_config.insecureHttp) {
        if (_config.certFile.empty() || _config.keyFile.empty()) {
            throw std::runtime_error(
                "HTTPS needs --cert and --key (plain HTTP only with --insecure-http)");
        }
        _http->UseCertificate(_config.certFile, _config.keyFile);
    }
    // Opened after the proxy list, keys and certificate are checked, so an error in those leaves
    // the store untouched, and before the endpoints that are built on it.
    _store = Store::Open(_config.store);
    _backup =
        std::make_unique<BackupEndpoint>(*_store, _config.appKey, _config.now,
                                         _config.savesPerMinute, _config.savesPerMinutePerAddress);
    _accounts = std::make_unique<Accounts>(*_store, _config.now, _config.accountsPerMinute,
                                           _config.redeemsPerMinute);
    _protocol = std::make_unique<ProtocolEndpoint>(std::move(cipher), !_config.insecureHttp,
                                                   _config.now, std::move(sessions));
}

// Run normally joins the metrics thread itself. The thread is still joinable here when an
// exception left Run early, and destroying a joinable std::thread would terminate the process.
Server::~Server() {
    if (_metricsThread.joinable()) {
        _metricsHttp->Stop();
        _metricsThread.join();
    }
}

std::string Server::ClientAddress(const HttpRequest& request) const {
    return _proxies.Client(request.peer, request.HeaderList("X-Forwarded-For"));
}

// A known path with the wrong method gets the same 404 as an unknown one, for example GET "/live".
// "/metrics" is matched whatever the method, since MetricsReply decides on that itself.
Reply Server::Route(const HttpRequest& request, std::string& event) {
    const std::string& path = request.path;
    if (request.method == "POST") {
        if (path == "/live") return _backup->Handle(request.body, ClientAddress(request), event);
        if (path == "/account") return _accounts->Create(ClientAddress(request), event);
        if (path == "/account/transfer") return _accounts->Transfer(request.body, event);
        if (path == "/account/redeem") {
            return _accounts->Redeem(request.body, ClientAddress(request), event);
        }
        if (path == "/app.php") {
            auto field =
                Form::Field("request", request.query, request.Header("Content-Type"), request.body);
            return _protocol->Handle(field, request.Header("Cookie"), event);
        }
    }
    if (path == "/metrics") return MetricsReply(request, false);
    if (request.method == "DELETE" && path == "/account") {
        return _accounts->Delete(request.body, event);
    }
    // The account looked up need not exist, as the result is dropped: only a StoreError matters,
    // which Handle turns into a 503.
    if ((request.method == "GET" || request.method == "HEAD") && path == "/health") {
        // Touches the store, so a load balancer stops sending to a server that lost it.
        _store->HasAccount("health-check");
        return Reply{200, R"({"status":"ok"})", "application/json", {}};
    }
    return ErrorReply(404, "no such endpoint");
}

Reply Server::Handle(const HttpRequest& request) {
    // A steady clock, so a change of the system time during a request cannot distort its latency.
    const auto start = Clock::now();
    std::string event;
    Reply reply;
    try {
        reply = Route(request, event);
    } catch (const StoreError& e) {
        // The store's own message goes to the log only; the client gets a fixed text.
        _metrics.StoreError();
        Log::Error(e.what());
        event = "failed";
        reply = ErrorReply(503, "the store is unavailable");
    } catch (const std::exception& e) {
        Log::Error(e.what());
        event = "failed";
        reply = ErrorReply(500, e.what());
    }
    // One access line: never a body, a query or a cookie, so no account id or session reaches
    // the log.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    // Reached after a caught exception too, so failed requests are counted and timed. 2500
    // microseconds become 0.0025 seconds here and 2.5 milliseconds in the access line.
    _metrics.Request(request.path, reply.status, static_cast<double>(micros) / 1e6);
    nlohmann::json line = {
        {"method", request.method},        {"path", request.path},
        {"status", reply.status},          {"bytes_in", request.body.size()},
        {"bytes_out", reply.body.size()},  {"ms", static_cast<double>(micros) / 1000.0},
        {"client", ClientAddress(request)}};
    if (!event.empty()) line["event"] = event;
    Log::Write(Log::Level::Info, line);
    return reply;
}

int Server::Bind() {
    if (!_config.metricsListen.empty()) {
        // "HOST:PORT", the host perhaps an IPv6 address in brackets.
        const std::string& listen = _config.metricsListen;
        // The last colon splits host from port, since an IPv6 host has colons of its own:
        // "[::1]:9100" gives "[::1]", then "::1" without brackets, and port "9100". Without a
        // colon both stay empty and are refused below.
        const auto colon = listen.rfind(':');
        std::string host = colon == std::string::npos ? "" : listen.substr(0, colon);
        if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
            host = host.substr(1, host.size() - 2);
        }
        const std::string port = colon == std::string::npos ? "" : listen.substr(colon + 1);
        // The order matters: std::stoi runs only on one to five digits, so it can neither fail to
        // parse nor overflow. "99999" gets that far and is refused by the range test, while "0"
        // passes.
        if (host.empty() || port.empty() || port.size() > 5 ||
            port.find_first_not_of("0123456789") != std::string::npos || std::stoi(port) > 65535) {
            throw std::runtime_error("--metrics-listen takes HOST:PORT, not \"" + listen + "\"");
        }
        // The metrics listener takes the default limits, not those configured for the main one,
        // and has a single worker of its own.
        HttpLimits limits;
        limits.workers = 1;
        _metricsHttp = std::make_unique<HttpServer>(
            limits,
            [this](const HttpRequest& request) {
                if (request.path != "/metrics") return ErrorReply(404, "no such endpoint");
                return MetricsReply(request, true);
            },
            HttpServer::Refused{});
        _metricsPort = _metricsHttp->Bind(host, std::stoi(port));
    }
    return _http->Bind(_config.host, _config.port);
}

void Server::Run() {
    // Started first, because the main listener's Run blocks this thread until it is stopped.
    if (_metricsHttp) _metricsThread = std::thread([this] { _metricsHttp->Run(); });
    _http->Run();
    if (_metricsHttp) {
        _metricsHttp->Stop();
        _metricsThread.join();
    }
}

void Server::Stop() {
    // Stops the main listener only; once its loop returns, Run stops the metrics listener and
    // joins the thread.
    _http->Stop();
}

Reply Server::MetricsReply(const HttpRequest& request, bool ownListener) {
    // On the main port only a client on this machine, not one relayed by a proxy, reads them.
    if (!ownListener) {
        const bool loopback = request.peer == "::1" || request.peer.starts_with("127.");
        // With a metrics listener configured, the main port answers as for an unknown path, even
        // to loopback clients.
        if (!_config.metricsListen.empty()) return ErrorReply(404, "no such endpoint");
        // A proxy on this machine also connects from loopback, so the peer alone does not suffice:
        // a forwarding header marks the request as relayed.
        if (!loopback || !request.HeaderList("X-Forwarded-For").empty()) {
            return ErrorReply(403, "metrics are served to loopback clients only");
        }
    }
    // HEAD is refused as well, unlike on "/health".
    if (request.method != "GET") return ErrorReply(404, "no such endpoint");
    return Reply{200,
                 _metrics.Text(_http->OpenConnections(), _backup->SavesMerged()),
                 "text/plain; version=0.0.4",
                 {}};
}

void Server::ReloadCertificate() {
    // The same paths are used again, so a renewed certificate must replace the files in place.
    // With plain HTTP nothing happens.
    if (!_config.insecureHttp) _http->UseCertificate(_config.certFile, _config.keyFile);
}

}  // namespace tg::server
