#include "server/TestServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <nlohmann/json.hpp>

namespace tg::server::test {

TestServer::TestServer(const std::function<void(ServerConfig&)>& adjust) {
    // As in the program: a client hanging up must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    EXPECT_TRUE(_certificates.Ok()) << "openssl could not make the test certificates";
    ServerConfig config;
    config.port = 0;
    config.certFile = _certificates.CertFile();
    config.keyFile = _certificates.KeyFile();
    config.store = _storeLocation = "sqlite:" + _dir.File("backup.db");
    config.threads = 4;
    // A client's idle connection holds the end of a test for as long as the server keeps it.
    config.http.keepAliveSeconds = 1;
    config.now = [this] { return _now.load(); };
    if (adjust) adjust(config);
    _https = !config.insecureHttp;
    _storeLocation = config.store;
    _server = std::make_unique<Server>(config);
    _port = _server->Bind();
    _thread = std::thread([this] { _server->Run(); });
    // Serving before the test goes on: a stop that came before the listening loop started
    // would be lost, and the end of a quick test would wait for the server for ever.
    for (int i = 0; i < 1000; ++i) {
        if (Client().Get("/health")) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ADD_FAILURE() << "the test server did not start serving";
}

TestServer::~TestServer() {
    _server->Stop();
    _thread.join();
}

httplib::Client TestServer::Client() const {
    std::string address =
        std::string(_https ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
    httplib::Client client(address);
    if (_https) {
        client.set_ca_cert_path(_certificates.CaFile().c_str());
        client.enable_server_certificate_verification(true);
    }
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    return client;
}

std::string TestServer::NewAccount() const {
    auto created = Post("/account", "");
    EXPECT_TRUE(created && created->status == 200) << "the server issued no account";
    if (!created || created->status != 200) return "";
    return nlohmann::json::parse(created->body, nullptr, false).value("account", "");
}

httplib::Result TestServer::Post(const std::string& path, const std::string& body) const {
    return Client().Post(path, body, "");
}

}  // namespace tg::server::test
