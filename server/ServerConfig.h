#pragma once
// ServerConfig: everything the server is started with, from the command line and its settings.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/HttpLimits.h"

namespace tg::server {

struct ServerConfig {
    // Loopback unless another address is asked for.
    std::string host = "127.0.0.1";
    // 0 picks a free port (tests).
    int port = 8443;
    // Certificate chain and private key, PEM files; required unless insecureHttp.
    std::string certFile;
    std::string keyFile;
    // Plain HTTP, for tests of the transport and behind a reverse proxy that does TLS.
    bool insecureHttp = false;
    // The application key "/live" accepts.
    std::string appKey = "terraglob";
    // "sqlite:PATH" or a "postgresql://" address.
    std::string store = "sqlite:terraglob-backup.db";
    // The protocol endpoint's AES key (32 characters) and IV (16); encryption is on when set.
    std::optional<std::string> aesKey;
    std::optional<std::string> aesIv;
    // The key that signs protocol sessions (32 characters or more), the same on every server
    // behind one balancer; without it each process signs with a random key of its own.
    std::optional<std::string> sessionKey;
    // Networks of the reverse proxies whose "X-Forwarded-For" names the client (anyone else's
    // is ignored, or a client could dodge the rate limits); they are also exempt from the
    // per-address connection cap.
    std::vector<std::string> trustedProxies;
    // Threads running the endpoints; connections are served by one event loop beside them.
    int threads = 8;
    // The deadlines and caps of the connections (see HttpLimits).
    HttpLimits http;
    // Accounts a client address may create per minute.
    int accountsPerMinute = 10;
    // Redeem attempts allowed per client address and minute.
    int redeemsPerMinute = 10;
    // Backup saves allowed per account and minute, and per client address and minute.
    int savesPerMinute = 60;
    int savesPerMinutePerAddress = 600;
    // "HOST:PORT" of a plain-HTTP listener for "/metrics" alone; when empty, "/metrics" is
    // answered on the main port to loopback clients only.
    std::string metricsListen;
    // The time in seconds; replaced in tests.
    std::function<std::int64_t()> now;
};

}  // namespace tg::server
