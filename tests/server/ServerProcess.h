#pragma once
// ServerProcess: the terraglob-server binary (or another server a test needs, such as a load
// balancer) run as a child process, its output kept in a file, killed when the test ends if it
// is still running.
#include <sys/types.h>

#include <string>
#include <vector>

namespace tg::server::test {

class ServerProcess {
public:
    // Starts `program` (looked up on the PATH; the server binary when empty) with `arguments`;
    // its output goes to `logFile`.
    ServerProcess(const std::vector<std::string>& arguments, const std::string& logFile,
                  const std::string& program = "");
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    pid_t Pid() const { return _pid; }
    // Sends `signal`.
    void Signal(int signal) const;
    // Waits up to `seconds` for the process to end; its exit code, 128 + the signal that ended
    // it, or -1 when it is still running.
    int Wait(double seconds);

private:
    pid_t _pid = -1;
    bool _ended = false;
};

}  // namespace tg::server::test
