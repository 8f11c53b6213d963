#pragma once
// TlsTestServer: an HTTPS server on 127.0.0.1 for certificate tests, run as the openssl
// command-line tool's s_server with a fresh self-signed certificate for the address
// 127.0.0.1 only. The certificate doubles as the test CA.
#include <sys/types.h>
#include <filesystem>
#include <string>

namespace tg {

class TlsTestServer {
public:
    // Empty when the openssl tool is not installed (tests skip then).
    static std::string ToolPath();

    explicit TlsTestServer(std::filesystem::path folder);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    // False when the certificate could not be made or the server did not come up.
    bool ready() const { return _ready; }
    int port() const { return _port; }
    std::filesystem::path caFile() const { return _folder / "cert.pem"; }

private:
    std::filesystem::path _folder;
    int _port = 0;
    pid_t _pid = -1;
    bool _ready = false;
};

}  // namespace tg
