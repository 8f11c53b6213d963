#pragma once
// TestCertificates: a certificate authority of the test's own and a server certificate it
// signed for 127.0.0.1 and localhost, made with the openssl command line.
#include <string>

#include "server/TempDir.h"

namespace tg::server::test {

class TestCertificates {
public:
    // Makes the files; Ok() tells whether openssl managed to.
    TestCertificates();

    bool Ok() const { return _ok; }
    std::string CaFile() const { return _dir.File("ca.pem"); }
    std::string CertFile() const { return _dir.File("server.pem"); }
    std::string KeyFile() const { return _dir.File("server.key"); }

private:
    TempDir _dir;
    bool _ok = false;
};

}  // namespace tg::server::test
