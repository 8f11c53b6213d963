/*
 * Makes the authority's key and certificate, then the server's key and signing request, and signs
 * the latter, all in one shell command. The steps are joined with &&, so _ok becomes true only if
 * each succeeds; it stays false when there is no temporary directory.
 */
#include "server/TestCertificates.h"

#include <cstdlib>
#include <fstream>

namespace tg::server::test {

TestCertificates::TestCertificates() {
    if (_dir.Path().empty()) return;
    const std::string d = _dir.Path().string() + "/";
    {
        // Closed at the end of this block, so the text is on disk before openssl reads it.
        std::ofstream ext(d + "san.ext");
        ext << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
               "basicConstraints=CA:FALSE\n"
               "keyUsage=digitalSignature,keyEncipherment\n"
               "extendedKeyUsage=serverAuth\n";
    }
    // Elliptic-curve keys, which take milliseconds to make.
    const std::string commands =
        "cd " + d +
        " && (openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
        " -keyout ca.key -out ca.pem -days 2 -subj /CN=terraglob-test-ca"
        " && openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes"
        " -keyout server.key -out server.csr -subj /CN=localhost"
        " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial"
        " -out server.pem -days 2 -extfile san.ext) > openssl.log 2>&1";
    _ok = std::system(commands.c_str()) == 0;
}

}  // namespace tg::server::test
