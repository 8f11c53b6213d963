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

struct HttpLimits {
    // Seconds from a connection's start (or a kept-alive connection's first byte) until its
    // request has arrived whole; also the bound on writing the answer.
    double requestSeconds = 5;
    // Seconds a kept-alive connection may wait for its next request.
    double keepAliveSeconds = 5;
    // Seconds a stop waits for the requests in flight before closing what is left.
    double stopSeconds = 10;
    // Open connections overall and from one address; over either, the newest idle connection
    // (no request under way) is closed, so clients mid-request keep theirs.
    int maxConnections = 10000;
    int maxConnectionsPerAddress = 64;
    // Header bytes (request line included) and header lines a request may carry; over either
    // it is answered 431.
    std::size_t maxHeaderBytes = 16 * 1024;
    int maxHeaderCount = 100;
    // Largest request body; over it the request is answered 413.
    std::size_t maxBodyBytes = 32 * 1024;
    // Threads running the endpoints (store calls block).
    int workers = 8;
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
