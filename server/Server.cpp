/*
 * Connects the store and the endpoints to an httplib server, using TLS unless plain HTTP is
 * configured. The constructor checks the settings, opens the store, builds the endpoints and
 * registers the routes; after that Bind must claim the port before Run serves on it, until Stop is
 * called. A route hands its endpoint the parts of the request it needs and copies the Reply into
 * the response. The endpoint's log text passes through a thread-local that the access logger reads
 * and clears, and exceptions from handlers are turned into 503 or 500 in one place.
 */
#include "server/Server.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "server/Accounts.h"
#include "server/BackupEndpoint.h"
#include "server/ProtocolEndpoint.h"

namespace tg::server {

namespace {

using Clock = std::chrono::steady_clock;

// What the current request did, for its access log line; set by the handler, read by the
// logger, which httplib calls on the same thread right after.
thread_local std::string tEvent;
// Steady time suits measuring a duration, as it does not jump when the system clock is set. The
// zero value means that no start was recorded.
thread_local Clock::time_point tStart;

// Wall-clock seconds, because expiry times kept in a store must mean the same after a restart and
// in another process.
std::int64_t SystemSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.contentType);
}

// The address the request came from: the peer, or behind a trusted proxy the last address the
// proxy added to "X-Forwarded-For".
std::string ClientAddress(const httplib::Request& req, bool behindProxy) {
    // The header counts only behind a proxy, since a client connecting directly could put any text
    // in it and so choose the address the rate limits see.
    std::string forwarded = behindProxy ? req.get_header_value("X-Forwarded-For") : "";
    if (forwarded.empty()) return req.remote_addr;
    // For "a, b" this takes " b", trimmed below to "b". Without a comma rfind gives npos, and
    // adding 1 wraps to 0, so the whole value is used. A blank last entry falls back to the peer.
    std::string last = forwarded.substr(forwarded.rfind(',') + 1);
    auto first = last.find_first_not_of(' ');
    return first == std::string::npos ? req.remote_addr : last.substr(first);
}

// One access log line as JSON: never a body, a query or a cookie, so no account id or session
// reaches the log.
void LogAccess(const httplib::Request& req, const httplib::Response& res, bool behindProxy) {
    // A request refused before routing (too large, say) has no start time.
    auto micros =
        tStart == Clock::time_point{}
            ? std::chrono::microseconds(0)
            : std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - tStart);
    nlohmann::json line = {{"method", req.method},
                           {"path", req.path},
                           {"status", res.status},
                           {"bytes_in", req.body.size()},
                           {"bytes_out", res.body.size()},
                           {"ms", static_cast<double>(micros.count()) / 1000.0},
                           {"client", ClientAddress(req, behindProxy)}};
    if (!tEvent.empty()) line["event"] = tEvent;
    // A path may hold bytes that are not UTF-8, on which dump would throw by default; the replace
    // handler substitutes them.
    spdlog::info("{}", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Pool threads serve many requests, so both values are reset here; otherwise a request that
    // sets neither would be logged with the previous one's event and start time.
    tEvent.clear();
    tStart = {};
}

}  // namespace

Server::Server(ServerConfig config) : _config(std::move(config)) {
    // Must come before the endpoints are built, because they receive this clock.
    if (!_config.now) _config.now = SystemSeconds;
    std::optional<Cipher> cipher;
    if (_config.aesKey.has_value() != _config.aesIv.has_value()) {
        throw std::runtime_error("the AES key and IV are set together or not at all");
    }
    if (_config.aesKey) {
        // Rethrown as the runtime_error that the other setting checks here use.
        try {
            cipher.emplace(*_config.aesKey, *_config.aesIv);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(e.what());
        }
    }
    if (_config.insecureHttp) {
        _http = std::make_unique<httplib::Server>();
    } else {
        if (_config.certFile.empty() || _config.keyFile.empty()) {
            throw std::runtime_error(
                "HTTPS needs --cert and --key (plain HTTP only with --insecure-http)");
        }
        _http =
            std::make_unique<httplib::SSLServer>(_config.certFile.c_str(), _config.keyFile.c_str());
        // The SSL server's constructor does not throw over a bad certificate or key, so it has to
        // be asked.
        if (!_http->is_valid()) {
            throw std::runtime_error("cannot load the certificate " + _config.certFile +
                                     " with the key " + _config.keyFile);
        }
    }
    // Opened before the endpoints because the backup and account ones keep a reference to it; the
    // store must outlive them.
    _store = Store::Open(_config.store);
    _backup = std::make_unique<BackupEndpoint>(*_store, _config.appKey);
    _accounts = std::make_unique<Accounts>(*_store, _config.now, _config.accountsPerMinute,
                                           _config.redeemsPerMinute);
    // The session cookie is marked Secure only with HTTPS, as browsers do not send such a cookie
    // over plain HTTP.
    _protocol =
        std::make_unique<ProtocolEndpoint>(std::move(cipher), !_config.insecureHttp, _config.now);
    Route();
}

Server::~Server() = default;

void Server::Route() {
    auto& http = *_http;
    // Copied so that the lambda holds the number itself and not a reference to this local.
    int threads = _config.threads;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // httplib refuses a larger body by itself, before a route handler sees it.
    http.set_payload_max_length(_config.maxBodyBytes);
    http.set_read_timeout(10);
    http.set_write_timeout(10);
    // A kept-alive connection occupies its pool thread while it waits for the next request, so a
    // long timeout with few threads leaves new clients waiting.
    http.set_keep_alive_timeout(_config.keepAliveSeconds);
    // Headers and body go out as separate writes; without this each answer waits on the
    // client's delayed acknowledgement.
    http.set_tcp_nodelay(true);
    // Runs before a route is chosen; returning Unhandled lets the normal routing go on.
    http.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        tStart = Clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    bool behindProxy = _config.behindProxy;
    http.set_logger([behindProxy](const httplib::Request& req, const httplib::Response& res) {
        LogAccess(req, res, behindProxy);
    });
    http.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
            std::string why = "internal error";
            int status = 500;
            try {
                std::rethrow_exception(error);
            } catch (const StoreError& e) {
                // The details of a store failure go to the log, while the client gets only the
                // general text chosen below.
                why = e.what();
                status = 503;
            } catch (const std::exception& e) {
                why = e.what();
            }
            spdlog::error("{}", why);
            // Replaces anything the endpoint noted before it threw, so the log line does not
            // report an outcome that was not reached.
            tEvent = "failed";
            Send(res, ErrorReply(status, status == 503 ? "the store is unavailable" : why));
        });

    // The handlers run on several pool threads at once and share the endpoints through `this`, so
    // the Server must stay alive until Run has returned.
    http.Post("/live", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, _backup->Handle(req.body, tEvent));
    });
    // The body is not used; the address is passed on for the limit on new accounts.
    http.Post("/account", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, _accounts->Create(ClientAddress(req, _config.behindProxy), tEvent));
    });
    http.Post("/account/transfer", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, _accounts->Transfer(req.body, tEvent));
    });
    http.Post("/account/redeem", [this](const httplib::Request& req, httplib::Response& res) {
        Send(res, _accounts->Redeem(req.body, ClientAddress(req, _config.behindProxy), tEvent));
    });
    http.Post("/app.php", [this](const httplib::Request& req, httplib::Response& res) {
        // The field may arrive as a query or URL-encoded parameter, or as a part of a multipart
        // form, which httplib keeps separately. If neither has it, the optional stays empty and
        // the endpoint answers with its malformed-request code.
        std::optional<std::string> request;
        if (req.has_param("request")) {
            request = req.get_param_value("request");
        } else if (req.has_file("request")) {
            request = req.get_file_value("request").content;
        }
        Send(res, _protocol->Handle(request, req.get_header_value("Cookie"), tEvent));
    });
    // Whether the account exists does not matter. A StoreError from the lookup skips the 200 and
    // becomes a 503 in the exception handler.
    http.Get("/health", [this](const httplib::Request&, httplib::Response& res) {
        // Touches the store, so a load balancer stops sending to a server that lost it.
        _store->HasAccount("health-check");
        Send(res, Reply{200, R"({"status":"ok"})", "application/json", {}});
    });
}

// Returns the port really in use: with 0 configured the system picks a free one, which the caller
// can learn only from here.
int Server::Bind() {
    if (_config.port == 0) {
        int port = _http->bind_to_any_port(_config.host);
        if (port <= 0) throw std::runtime_error("cannot listen on " + _config.host);
        return port;
    }
    if (!_http->bind_to_port(_config.host, _config.port)) {
        throw std::runtime_error("cannot listen on " + _config.host + ":" +
                                 std::to_string(_config.port));
    }
    return _config.port;
}

// Blocks the calling thread while serving, so Stop has to come from elsewhere.
void Server::Run() {
    _http->listen_after_bind();
}

// Closes the listening socket, which makes Run return.
void Server::Stop() {
    _http->stop();
}

}  // namespace tg::server
