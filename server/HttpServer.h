#pragma once
// HttpServer: the server's HTTP/1.1 transport, one event loop for every connection and a pool
// of workers for the endpoints, so a client that sends slowly or not at all holds a few
// kilobytes and no thread. Each request (TLS handshake, headers and body) must arrive whole
// within a deadline; connections are capped overall and per client address; headers are
// capped in bytes and count; pipelined requests are answered in order.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/HttpLimits.h"
#include "server/Reply.h"

namespace tg::server {

// One request as the endpoints see it.
struct HttpRequest {
    std::string method;
    // The target without its query.
    std::string path;
    // What followed '?' in the target, still encoded.
    std::string query;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The address of the connection's peer.
    std::string peer;
    bool https = false;

    // The value of the first header named `name` (in any case), or empty.
    std::string Header(std::string_view name) const;
    // The values of every header named `name`, in order, joined by ", " as one list (a proxy
    // may add its own line rather than extend the client's).
    std::string HeaderList(std::string_view name) const;
};

class HttpServer {
public:
    // Answers a request; called on a worker thread, never throws.
    using Handler = std::function<Reply(const HttpRequest&)>;
    // Told of a request the transport refused itself (status 400, 413 or 431), for the log.
    using Refused = std::function<void(const std::string& peer, int status, const char* why)>;
    // Whether a peer address is exempt from the per-address cap (a trusted proxy).
    using Exempt = std::function<bool(const std::string& peer)>;

    HttpServer(HttpLimits limits, Handler handler, Refused refused, Exempt exempt = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Serves HTTPS with this certificate chain and key from now on; connections already open
    // keep theirs. Throws std::runtime_error naming the files when they do not load, and then
    // keeps what it had. Safe from any thread.
    void UseCertificate(const std::string& certFile, const std::string& keyFile);
    // Binds and listens; returns the port (useful with port 0). Throws on failure.
    int Bind(const std::string& host, int port);
    // Runs the event loop until a stop has finished.
    void Run();
    // Stops accepting, closes idle connections, lets requests under way finish (within
    // stopSeconds) and then ends Run. Safe from any thread, before or during Run.
    void Stop();
    // Connections open now.
    int OpenConnections() const;

    // The event loop and its bookkeeping, kept in the source file.
    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace tg::server
