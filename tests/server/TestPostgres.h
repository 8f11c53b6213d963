#pragma once
// TestPostgres: a throwaway PostgreSQL cluster in a temporary directory on a free loopback
// port, stopped and removed with the test. As root it runs as the "postgres" user, since
// initdb refuses root.
#include <string>

#include "server/TempDir.h"

namespace tg::server::test {

class TestPostgres {
public:
    // `durable` keeps fsync on, as a deployment would (benchmarks); tests leave it off.
    explicit TestPostgres(bool durable = false);
    ~TestPostgres();
    TestPostgres(const TestPostgres&) = delete;
    TestPostgres& operator=(const TestPostgres&) = delete;

    // The cluster's "postgresql://" address, or empty when it could not start.
    const std::string& Address() const { return _address; }
    // Why it could not start.
    const std::string& Problem() const { return _problem; }
    // Stops the cluster at once, as a crash would, and starts it again on the same port.
    void Stop();
    bool Start();

private:
    // Runs `command` as the cluster's owner; true when it succeeded.
    bool Run(const std::string& command) const;

    TempDir _dir;
    std::string _bin;
    std::string _asOwner;
    std::string _address;
    std::string _problem;
    int _port = 0;
    bool _durable = false;
    bool _started = false;
};

}  // namespace tg::server::test
