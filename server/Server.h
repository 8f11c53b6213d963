#pragma once
// Server: terraglob-server's endpoints over HTTPS (or plain HTTP on request): "/live" for the
// backup, "/account..." for the desktop sign-in, "/app.php" for the protocol test page and
// "/health" for the connectivity check and load balancers.
#include <atomic>
#include <memory>
#include <thread>

#include "server/Metrics.h"
#include "server/ServerConfig.h"
#include "server/Store.h"
#include "server/TrustedProxies.h"

namespace tg::server {

class Accounts;
class BackupEndpoint;
class HttpServer;
class ProtocolEndpoint;
struct HttpRequest;
struct Reply;

class Server {
public:
    // Opens the store and loads the certificate; throws std::runtime_error (StoreError for the
    // store) with the reason when either fails or the settings are wrong.
    explicit Server(ServerConfig config);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds the listening socket (and the metrics one, when asked for); returns the port
    // (useful with port 0). Throws on failure.
    int Bind();
    // The port of the metrics listener, once bound; 0 without one.
    int MetricsPort() const { return _metricsPort; }
    // Serves until Stop; requests in flight are finished before it returns.
    void Run();
    // Stops accepting, finishes the requests in flight (within the configured bound) and ends
    // Run; safe from any thread, before or during Run.
    void Stop();
    // Loads the certificate and key files again (after a renewal); new connections use them.
    // Throws std::runtime_error and keeps the old ones when they do not load.
    void ReloadCertificate();

private:
    // Answers one request from the endpoint its method and path name, and logs it.
    Reply Handle(const HttpRequest& request);
    Reply Route(const HttpRequest& request, std::string& event);
    // GET /metrics on either listener.
    Reply MetricsReply(const HttpRequest& request, bool ownListener);
    // The address a request came from, for the rate limits and the log.
    std::string ClientAddress(const HttpRequest& request) const;

    ServerConfig _config;
    TrustedProxies _proxies;
    std::unique_ptr<Store> _store;
    std::unique_ptr<BackupEndpoint> _backup;
    std::unique_ptr<Accounts> _accounts;
    std::unique_ptr<ProtocolEndpoint> _protocol;
    Metrics _metrics;
    std::unique_ptr<HttpServer> _http;
    std::unique_ptr<HttpServer> _metricsHttp;
    int _metricsPort = 0;
    std::thread _metricsThread;
};

}  // namespace tg::server
