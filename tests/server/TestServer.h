#pragma once
// TestServer: a terraglob-server on a free loopback port, on HTTPS with a test authority
// (or plain HTTP on request) and an SQLite store of its own, with a clock the test moves.
// It stops when the test ends.
#include <httplib.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "server/Server.h"
#include "server/TempDir.h"
#include "server/TestCertificates.h"

namespace tg::server::test {

class TestServer {
public:
    // `adjust` may change the configuration before the server starts (the port, the host, the
    // certificate files and the clock are set already).
    explicit TestServer(const std::function<void(ServerConfig&)>& adjust = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // A client that checks the server's certificate against the test authority.
    httplib::Client Client() const;
    // POSTs `body` to `path` as the game does: a raw body with no extra header.
    httplib::Result Post(const std::string& path, const std::string& body) const;
    // A new account issued by the server (through "/account", as the game's sign-in does); the
    // backup serves only such accounts.
    std::string NewAccount() const;
    // Moves the server's clock on.
    void Advance(std::int64_t seconds) { _now += seconds; }
    // The store the server writes, opened a second time to look inside.
    std::string StoreLocation() const { return _storeLocation; }
    int Port() const { return _port; }
    // The authority that signed the server's certificate, and the address of `path` on it.
    std::string CaFile() const { return _certificates.CaFile(); }
    std::string Url(const std::string& path) const {
        return std::string(_https ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port) +
               path;
    }

private:
    TestCertificates _certificates;
    TempDir _dir;
    std::string _storeLocation;
    bool _https = true;
    std::atomic<std::int64_t> _now = 1'800'000'000;
    std::unique_ptr<Server> _server;
    int _port = 0;
    std::thread _thread;
};

}  // namespace tg::server::test
