/*
 * Runs a program as a child process with its output in a log file, and signals, reaps or kills it.
 * The constructor forks and execs, and Wait polls until the child can be reaped. Wait then sets
 * `_ended`, which keeps Signal and the destructor off a pid the system may have reused.
 */
#include "server/ServerProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

namespace tg::server::test {

ServerProcess::ServerProcess(const std::vector<std::string>& arguments, const std::string& logFile,
                             const std::string& program) {
    std::vector<std::string> all = {program.empty() ? std::string(TG_SERVER_BIN) : program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not change from here to the exec.
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    _pid = fork();
    if (_pid == 0) {
        int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execvp(argv[0], argv.data());
        // Reached only when the exec fails, so Wait reports 127. _exit skips the exit handlers and
        // stream buffers copied from the parent.
        _exit(127);
    }
}

ServerProcess::~ServerProcess() {
    if (_pid > 0 && !_ended) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
}

void ServerProcess::Signal(int signal) const {
    // A failed fork leaves -1 in `_pid`, and kill(-1) would signal every process it may reach.
    if (_pid > 0 && !_ended) kill(_pid, signal);
}

int ServerProcess::Wait(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (_pid > 0) {
        int status = 0;
        pid_t done = waitpid(_pid, &status, WNOHANG);
        if (done == _pid) {
            _ended = true;
            // A child ended by SIGKILL (9) gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

}  // namespace tg::server::test
