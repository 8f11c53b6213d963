// startup: the game's start-up, memory and idle figures against the bare window of
// window_probe, each run alternately with it in this one command so both see the same load.
//
//   startup [--runs N] [--idle-seconds S] [--size WxH] [--game PATH] [--probe PATH]
//
// Each run launches the program under SDL's offscreen driver (unless SDL_VIDEODRIVER says
// otherwise) and times launch to the line "first frame presented" on its standard output (the
// game with --exit-after-first-frame, on a save made by a first, uncounted run); the peak
// resident memory (VmHWM) is read at that moment. Then the game idles on the world map and the
// probe turns its cubes, each for S seconds after a warm-up, and the processor time it used over
// that span gives its cores. Prints the medians, the ratios, the machine's load and whether each
// target is met; exits with 1 when a program cannot be run.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The targets: start-up within twice the probe's, memory within the probe's plus 60 MB, idle
// within one and a half cores.
constexpr double kStartupRatioTarget = 2.0;
constexpr double kMemoryMarginTargetMb = 60.0;
constexpr double kIdleCoresTarget = 1.5;
// Seconds an idling program runs before its processor time is read: the first frames build
// glyphs and buffers, and the game's loading overlay fades.
constexpr double kIdleWarmUpSeconds = 3.0;
constexpr double kFirstFrameTimeoutSeconds = 60.0;

const char* kMarker = "first frame presented";

// One launch: the time to the marker line and the peak resident memory then.
struct Launch {
    bool ok = false;
    double firstFrameMs = 0;
    double peakMb = 0;
    double idleCores = 0;
};

// A field of /proc/PID/status in kB, or -1.
long StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
            return std::atol(line.c_str() + n + 1);
    return -1;
}

// Seconds of processor time (user and system, every thread) the process has used, or -1.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(all.substr(close + 2));
    std::string skip;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i < 14; ++i) fields >> skip;
    long long user = 0, system = 0;
    if (!(fields >> user >> system)) return -1;
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Runs `argv`; when `idleSeconds` > 0 lets it run that long after the warm-up and stops it with
// SIGTERM, else waits for its marker line and for it to exit by itself.
Launch Run(const std::vector<std::string>& argv, double idleSeconds) {
    int pipeFds[2];
    Launch result;
    if (pipe(pipeFds) != 0) return result;
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), STDERR_FILENO);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);

    // The child's output is read on a thread, so a chatty child never blocks on a full pipe.
    std::mutex mutex;
    std::condition_variable seen;
    std::optional<Clock::time_point> marker;
    bool ended = false;
    std::thread reader([&] {
        FILE* out = fdopen(pipeFds[0], "r");
        char line[4096];
        while (out && std::fgets(line, sizeof line, out)) {
            if (std::strstr(line, kMarker)) {
                const auto now = Clock::now();
                const long peakKb = StatusKb(pid, "VmHWM");
                std::lock_guard lock(mutex);
                if (!marker) {
                    marker = now;
                    result.peakMb = static_cast<double>(peakKb) / 1024.0;
                }
                seen.notify_all();
            }
        }
        if (out) std::fclose(out);
        std::lock_guard lock(mutex);
        ended = true;
        seen.notify_all();
    });
    if (idleSeconds > 0) {
        // An idling program shows no marker: its warm-up counts from the launch.
        std::this_thread::sleep_for(std::chrono::duration<double>(kIdleWarmUpSeconds));
        const double cpuBefore = CpuSeconds(pid);
        const auto wallBefore = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        const double cpuAfter = CpuSeconds(pid);
        const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
        result.ok = cpuBefore >= 0 && cpuAfter >= 0;
        result.idleCores = (cpuAfter - cpuBefore) / wall;
    } else {
        std::unique_lock lock(mutex);
        seen.wait_for(lock, std::chrono::duration<double>(kFirstFrameTimeoutSeconds),
                      [&] { return marker.has_value() || ended; });
        if (marker) {
            result.ok = true;
            result.firstFrameMs =
                std::chrono::duration<double, std::milli>(*marker - start).count();
        }
    }
    if (!result.ok || idleSeconds > 0) kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    reader.join();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result.ok = false;
    return result;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::string List(const std::vector<double>& v) {
    std::string s;
    char buffer[32];
    for (double x : v) {
        std::snprintf(buffer, sizeof buffer, "%s%.0f", s.empty() ? "" : " ", x);
        s += buffer;
    }
    return s;
}

const char* Verdict(bool met) {
    return met ? "met" : "MISSED";
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    double idleSeconds = 10;
    std::string size = "750x1334";
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::string game = (here.parent_path() / "terraglob").string();
    std::string probe = (here / "window_probe").string();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (arg == "--idle-seconds")
            idleSeconds = std::max(0.0, std::atof(argv[i + 1]));
        else if (arg == "--size")
            size = argv[i + 1];
        else if (arg == "--game")
            game = argv[i + 1];
        else if (arg == "--probe")
            probe = argv[i + 1];
        else {
            std::fprintf(stderr, "startup: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tg-bench-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    const std::vector<std::string> probeStart = {probe, "--size", size};
    const std::vector<std::string> gameStart = {game,     "--data-dir", dataDir.string(),
                                                "--size", size,         "--exit-after-first-frame"};
    const std::vector<std::string> probeIdle = {probe, "--size", size, "--frames", "0"};
    const std::vector<std::string> gameIdle = {game, "--data-dir", dataDir.string(), "--size",
                                               size};

    const std::string loadBefore = LoadAverage();
    std::printf("startup: %s and %s, %d runs each, alternately, SDL_VIDEODRIVER=%s\n", game.c_str(),
                probe.c_str(), runs, std::getenv("SDL_VIDEODRIVER"));
    // The first run of each makes the save and fills the file cache; it is not counted.
    if (!Run(probeStart, 0).ok || !Run(gameStart, 0).ok) {
        std::fprintf(stderr, "startup: a program did not present a frame and exit cleanly\n");
        std::filesystem::remove_all(dataDir);
        return 1;
    }
    std::vector<double> probeMs, gameMs, probeMb, gameMb;
    for (int i = 0; i < runs; ++i) {
        const Launch p = Run(probeStart, 0);
        const Launch g = Run(gameStart, 0);
        if (!p.ok || !g.ok) {
            std::fprintf(stderr, "startup: run %d failed (%s)\n", i + 1, p.ok ? "game" : "probe");
            std::filesystem::remove_all(dataDir);
            return 1;
        }
        probeMs.push_back(p.firstFrameMs);
        gameMs.push_back(g.firstFrameMs);
        probeMb.push_back(p.peakMb);
        gameMb.push_back(g.peakMb);
    }
    const double probeStartMs = Median(probeMs), gameStartMs = Median(gameMs);
    const double startRatio = gameStartMs / probeStartMs;
    const double memoryMargin = Median(gameMb) - Median(probeMb);
    std::printf("launch to first frame  probe median %6.0f ms  (%s)\n", probeStartMs,
                List(probeMs).c_str());
    std::printf("                       game  median %6.0f ms  (%s)\n", gameStartMs,
                List(gameMs).c_str());
    std::printf("                       ratio %.2fx (target <= %.1fx): %s\n", startRatio,
                kStartupRatioTarget, Verdict(startRatio <= kStartupRatioTarget));
    std::printf("peak resident there    probe median %6.1f MB  game median %6.1f MB\n",
                Median(probeMb), Median(gameMb));
    std::printf("                       game - probe %+.1f MB (target <= +%.0f MB): %s\n",
                memoryMargin, kMemoryMarginTargetMb,
                Verdict(memoryMargin <= kMemoryMarginTargetMb));
    if (idleSeconds > 0) {
        const Launch p = Run(probeIdle, idleSeconds);
        const Launch g = Run(gameIdle, idleSeconds);
        if (!p.ok || !g.ok) {
            std::fprintf(stderr, "startup: the idle run failed (%s)\n", p.ok ? "game" : "probe");
            std::filesystem::remove_all(dataDir);
            return 1;
        }
        std::printf(
            "idle over %.0f s        probe %.2f cores  game on the world map %.2f cores  "
            "(target <= %.1f): %s\n",
            idleSeconds, p.idleCores, g.idleCores, kIdleCoresTarget,
            Verdict(g.idleCores <= kIdleCoresTarget));
    }
    std::printf("load average before %s, after %s (%ld cores)\n", loadBefore.c_str(),
                LoadAverage().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    std::filesystem::remove_all(dataDir);
    return 0;
}
