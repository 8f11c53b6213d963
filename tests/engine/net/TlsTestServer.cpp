/*
 * Makes a short-lived certificate with the openssl tool, starts s_server as a child process on a
 * loopback port and waits until it accepts connections. The constructor stops at the first step
 * that fails and leaves _ready false, so callers must check ready() before they connect. The
 * destructor ends the child and deletes the whole folder, whichever step was reached.
 */
#include "engine/net/TlsTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/net/LocalHttpServer.h"

extern char** environ;

namespace tg {
namespace {

// Runs a program with its output thrown away; returns its pid, or -1.
pid_t Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    // posix_spawn wants char* entries, hence the cast. The pointers borrow from arguments, which
    // must stay alive until the call returns.
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Blocks until the program ends. Only a normal exit with code 0 counts as success; death by a
// signal does not.
bool RunToEnd(const std::vector<std::string>& arguments) {
    pid_t pid = Spawn(arguments);
    if (pid < 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A completed TCP connect is proof enough; the socket is closed again without any TLS exchange.
bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

}  // namespace

std::string TlsTestServer::ToolPath() {
    for (const char* path : {"/usr/bin/openssl", "/usr/local/bin/openssl"})
        if (access(path, X_OK) == 0) return path;
    return {};
}

TlsTestServer::TlsTestServer(std::filesystem::path folder) : _folder(std::move(folder)) {
    std::string tool = ToolPath();
    if (tool.empty()) return;
    std::filesystem::create_directories(_folder);
    std::string cert = caFile().string();
    std::string key = (_folder / "key.pem").string();
    if (!RunToEnd({tool,
                   "req",
                   "-x509",
                   "-newkey",
                   "ec",
                   "-pkeyopt",
                   "ec_paramgen_curve:prime256v1",
                   "-nodes",
                   "-keyout",
                   key,
                   "-out",
                   cert,
                   "-days",
                   "1",
                   "-subj",
                   "/CN=127.0.0.1",
                   "-addext",
                   "subjectAltName=IP:127.0.0.1",
                   "-addext",
                   "basicConstraints=critical,CA:TRUE"}))
        return;

    _port = LocalHttpServer::ClosedPort();
    _pid = Spawn({tool, "s_server", "-accept", "127.0.0.1:" + std::to_string(_port), "-cert", cert,
                  "-key", key, "-www", "-quiet"});
    if (_pid < 0) return;
    // The child's output is discarded, so readiness is found by connecting every 10 ms for up to
    // 10 s. On a timeout _pid stays set, and the destructor still stops the child.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!_ready && std::chrono::steady_clock::now() < deadline) {
        _ready = Accepts(_port);
        if (!_ready) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TlsTestServer::~TlsTestServer() {
    if (_pid > 0) {
        kill(_pid, SIGTERM);
        // Reaps the child, so no zombie remains and it has exited before its folder goes.
        waitpid(_pid, nullptr, 0);
    }
    // The error_code overload reports failure without throwing, which matters in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
}

}  // namespace tg
