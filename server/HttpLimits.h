#pragma once
// HttpLimits: what the HTTP layer allows one connection and all of them together; the server's
// settings carry one, filled from the command line.
#include <cstddef>

namespace tg::server {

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

}  // namespace tg::server
