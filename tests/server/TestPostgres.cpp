/*
 * Finds the installed server programs, creates a cluster with initdb and runs it through pg_ctl,
 * all by shell commands that Run sends to one log. Each constructor step that fails records a
 * reason and returns, which leaves the address empty. The address is set only after a successful
 * start.
 */
#include "server/TestPostgres.h"

#include "server/FreePort.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace tg::server::test {

namespace {

// The folder of initdb and pg_ctl of the newest installed PostgreSQL.
std::string ServerBinaries() {
    std::string best;
    std::error_code error;
    // With an error code passed in, a missing folder gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        auto bin = entry.path() / "bin";
        if (std::filesystem::exists(bin / "initdb") && bin.string() > best) best = bin.string();
    }
    return best;
}

}  // namespace

TestPostgres::TestPostgres(bool durable) {
    _bin = ServerBinaries();
    if (_bin.empty()) {
        _problem = "no PostgreSQL server is installed (initdb not found)";
        return;
    }
    if (_dir.Path().empty()) {
        _problem = "cannot make a temporary directory";
        return;
    }
    if (geteuid() == 0) {
        const passwd* owner = getpwnam("postgres");
        if (!owner || chown(_dir.Path().c_str(), owner->pw_uid, owner->pw_gid) != 0) {
            _problem = "running as root without a \"postgres\" user to own the cluster";
            return;
        }
        // Put before each later command; it stays empty when the test does not run as root.
        _asOwner = "runuser -u postgres -- ";
    }
    _port = FreePort();
    _durable = durable;
    const std::string dir = _dir.Path().string();
    if (!Run(_bin + "/initdb -D " + dir + "/data -A trust -U tg -E UTF8 --no-sync")) {
        _problem = "initdb failed (see " + dir + "/log)";
        return;
    }
    if (!Start()) {
        _problem = "pg_ctl could not start the cluster";
        return;
    }
    _address = "postgresql://tg@127.0.0.1:" + std::to_string(_port) + "/postgres";
}

TestPostgres::~TestPostgres() {
    Stop();
}

bool TestPostgres::Start() {
    const std::string dir = _dir.Path().string();
    // -w waits until the server accepts connections, for 30 seconds at most. -k puts its socket in
    // the temporary directory.
    _started =
        Run(_bin + "/pg_ctl -D " + dir + "/data -w -t 30 -l " + dir + "/server.log -o \"-k " + dir +
            " -p " + std::to_string(_port) + " -c listen_addresses=127.0.0.1" +
            (_durable ? "" : " -c fsync=off") + "\" start");
    return _started;
}

void TestPostgres::Stop() {
    // Immediate mode skips the final checkpoint, so the next Start has to recover from the
    // write-ahead log.
    if (_started) Run(_bin + "/pg_ctl -D " + _dir.Path().string() + "/data -m immediate -w stop");
    _started = false;
}

bool TestPostgres::Run(const std::string& command) const {
    return std::system((_asOwner + command + " >> " + _dir.File("log") + " 2>&1").c_str()) == 0;
}

}  // namespace tg::server::test
