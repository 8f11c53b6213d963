/*
 * Starts the program as a child process, gathers what it prints through a pipe and turns the way
 * it ended into one number. RunScript builds the command line for a scripted headless run and
 * hands it to RunGame. If the pipe or the child cannot be made, the exit code stays -1.
 */
#include "support/RunGame.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string_view>
#include <thread>

extern char** environ;

namespace tg::test {

GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& stateDir,
                const std::filesystem::path& program, double terminateAfter) {
    GameRun run;
    std::vector<std::string> env;
    // An inherited XDG_STATE_HOME is dropped when a folder is given, so the child finds a single
    // entry and not two that compete.
    for (char** e = environ; *e; ++e)
        if (stateDir.empty() || std::string_view(*e).rfind("XDG_STATE_HOME=", 0) != 0)
            env.emplace_back(*e);
    if (!stateDir.empty()) env.push_back("XDG_STATE_HOME=" + stateDir.string());
    std::vector<char*> envp;
    // Pointers are taken only once `env` is complete, since a growing vector moves its strings.
    // The same holds for `all` and `argv`.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return run;
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read loop below would never see the end
    // of the output.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        run.output = "could not start " + all[0];
        return run;
    }
    if (terminateAfter > 0) {
        // What it prints meanwhile waits in the pipe: a run this short says little.
        std::this_thread::sleep_for(std::chrono::duration<double>(terminateAfter));
        kill(pid, SIGTERM);
    }
    char buf[4096];
    ssize_t n;
    // Read to the end before waiting: a child blocked on a full pipe would never exit.
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        run.output.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal is reported as shells do: SIGTERM, 15, gives 143.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

GameRun RunScript(const std::filesystem::path& dir, const std::string& script,
                  const std::vector<std::string>& extraArgs) {
    auto file = dir / "script.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the program starts.
    std::ofstream(file) << script;
    std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string(), "--seed",
                                  "1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    args.push_back("--script");
    args.push_back(file.string());
    return RunGame(args, dir / "state");
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    // Without exceptions, bad or empty text gives a discarded value, which the caller can test
    // with is_discarded().
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

}  // namespace tg::test
