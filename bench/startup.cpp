// startup: the game's start-up, memory and idle figures against the bare window of
// window_probe, each run alternately with it in this one command so both see the same load.
//
//   startup [--runs N] [--idle-seconds S] [--size WxH] [--game PATH]... [--probe PATH]
//
// --game may be given more than once (a build from before a change beside one from after):
// every run then launches the probe and each game in turn.
// Each run launches the program under SDL's offscreen driver (unless SDL_VIDEODRIVER says
// otherwise) and times launch to the line "first frame presented" on its standard output (the
// game with --exit-after-first-frame, as a returning player: a first, uncounted headless run
// signs in as a guest and leaves the save, so the world map opens without the login screen); the
// peak resident memory (VmHWM) is read at that moment. Then the game idles on the world map and the
// probe turns its cubes, each for S seconds after a warm-up, and the processor time it used over
// that span gives its cores. Each game also starts once a run with the sound device open on SDL's
// silent dummy driver, for the peak memory with its sounds loaded and its music playing. Prints the
// medians, the ratios, the machine's load and whether each target is met; exits with 1 when a
// program cannot be run. On a shared machine the start-up ratio is the median of each run's ratio
// to the probe's run just before it.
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
// With the sound device open: the effects decoded, the music streamed, not held decoded.
constexpr double kSoundMemoryMarginTargetMb = 40.0;
constexpr double kIdleCoresTarget = 1.5;
// Seconds an idling program runs before its processor time is read: the world map's opening
// (the loading card, the camera's flight) is over by then, and nothing moves but the scenery.
constexpr double kIdleWarmUpSeconds = 8.0;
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

// In a forked child: becomes `argv`, or exits with 127.
[[noreturn]] void Exec(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// Runs `argv`; when `idleSeconds` > 0 lets it run that long after the warm-up and stops it with
// SIGTERM, else waits for its marker line and for it to exit by itself. `audioDriver`, when
// given, is the SDL audio driver the program runs with.
Launch Run(const std::vector<std::string>& argv, double idleSeconds,
           const char* audioDriver = nullptr) {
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
        if (audioDriver) setenv("SDL_AUDIODRIVER", audioDriver, 1);
        Exec(argv);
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

// Runs `argv` to its end with its output thrown away; true when it exits with 0.
bool RunToEnd(const std::vector<std::string>& argv) {
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDOUT_FILENO);
            dup2(fileno(null), STDERR_FILENO);
        }
        Exec(argv);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A first start played as a guest up to the world map, which it leaves saved.
const char* kGuestScript =
    "wait 0.5\n"
    "click LogInCanvas/LogInUI/Card/GuestLogInButton\n"
    "wait 0.5\n"
    "click PopupUI/PopupUI/Card/OkButton\n"
    "wait 4.5\n"
    "quit\n";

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

// One program's figures over the runs.
struct Series {
    std::vector<std::string> setup, start, idle;
    std::vector<double> ms, mb, ratios, soundMb;
    double idleCores = 0;
};

int main(int argc, char** argv) {
    int runs = 7;
    double idleSeconds = 10;
    std::string size = "750x1334";
    const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
    std::vector<std::string> games;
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
            games.push_back(argv[i + 1]);
        else if (arg == "--probe")
            probe = argv[i + 1];
        else {
            std::fprintf(stderr, "startup: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    if (games.empty()) games.push_back((here.parent_path() / "terraglob").string());
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("tg-bench-startup-" + std::to_string(getpid()));
    std::filesystem::remove_all(dataDir);
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "startup: %s did not present a frame and exit cleanly\n",
                     what.c_str());
        std::filesystem::remove_all(dataDir);
        return 1;
    };

    std::filesystem::create_directories(dataDir);
    const std::string guestScript = (dataDir / "guest.txt").string();
    std::ofstream(guestScript) << kGuestScript;
    Series probeRuns;
    probeRuns.start = {probe, "--size", size};
    probeRuns.idle = {probe, "--size", size, "--frames", "0"};
    std::vector<Series> gameRuns;
    for (const std::string& game : games) {
        // Each game keeps its own save, made by its first, uncounted run.
        const std::string data = (dataDir / std::to_string(gameRuns.size())).string();
        Series& g = gameRuns.emplace_back();
        g.setup = {game, "--headless", "--data-dir", data, "--script", guestScript};
        g.start = {game, "--data-dir", data, "--size", size, "--exit-after-first-frame"};
        g.idle = {game, "--data-dir", data, "--size", size};
    }
    const std::string loadBefore = LoadAverage();
    std::printf("startup: %d runs each, the probe and then each game in turn, SDL_VIDEODRIVER=%s\n",
                runs, std::getenv("SDL_VIDEODRIVER"));
    std::printf("probe  %s\n", probe.c_str());
    for (std::size_t g = 0; g < games.size(); ++g)
        std::printf("game %zu %s\n", g + 1, games[g].c_str());
    // The first run of each fills the file cache; it is not counted.
    if (!Run(probeRuns.start, 0).ok) return fail(probe);
    for (Series& g : gameRuns)
        if (!RunToEnd(g.setup) || !Run(g.start, 0).ok) return fail(g.start[0]);
    for (int i = 0; i < runs; ++i) {
        const Launch p = Run(probeRuns.start, 0);
        if (!p.ok) return fail(probe);
        probeRuns.ms.push_back(p.firstFrameMs);
        probeRuns.mb.push_back(p.peakMb);
        for (Series& g : gameRuns) {
            const Launch l = Run(g.start, 0);
            if (!l.ok) return fail(g.start[0]);
            g.ms.push_back(l.firstFrameMs);
            g.mb.push_back(l.peakMb);
            // Each game's run against the probe's run just before it: the same load.
            g.ratios.push_back(l.firstFrameMs / p.firstFrameMs);
            const Launch withSound = Run(g.start, 0, "dummy");
            if (!withSound.ok) return fail(g.start[0] + " (SDL_AUDIODRIVER=dummy)");
            g.soundMb.push_back(withSound.peakMb);
        }
    }
    std::printf("launch to first frame\n  probe   median %5.0f ms (%s)\n", Median(probeRuns.ms),
                List(probeRuns.ms).c_str());
    for (std::size_t g = 0; g < gameRuns.size(); ++g) {
        const Series& s = gameRuns[g];
        const double ratio = Median(s.ratios);
        std::printf(
            "  game %zu  median %5.0f ms (%s)\n          %.2fx the probe, the median of "
            "each run's ratio to the probe's run before it (target <= %.1fx): %s\n",
            g + 1, Median(s.ms), List(s.ms).c_str(), ratio, kStartupRatioTarget,
            Verdict(ratio <= kStartupRatioTarget));
    }
    std::printf("peak resident memory at that frame\n  probe   median %5.1f MB\n",
                Median(probeRuns.mb));
    for (std::size_t g = 0; g < gameRuns.size(); ++g) {
        const double margin = Median(gameRuns[g].mb) - Median(probeRuns.mb);
        std::printf("  game %zu  median %5.1f MB, the probe's %+.1f MB (target <= +%.0f MB): %s\n",
                    g + 1, Median(gameRuns[g].mb), margin, kMemoryMarginTargetMb,
                    Verdict(margin <= kMemoryMarginTargetMb));
    }
    std::printf("  with the sound device open (SDL_AUDIODRIVER=dummy)\n");
    for (std::size_t g = 0; g < gameRuns.size(); ++g) {
        const double margin = Median(gameRuns[g].soundMb) - Median(probeRuns.mb);
        std::printf("  game %zu  median %5.1f MB, the probe's %+.1f MB (target <= +%.0f MB): %s\n",
                    g + 1, Median(gameRuns[g].soundMb), margin, kSoundMemoryMarginTargetMb,
                    Verdict(margin <= kSoundMemoryMarginTargetMb));
    }
    if (idleSeconds > 0) {
        std::printf("idle, processor time over %.0f s after a %.0f s warm-up\n", idleSeconds,
                    kIdleWarmUpSeconds);
        const Launch p = Run(probeRuns.idle, idleSeconds);
        if (!p.ok) return fail(probe);
        std::printf("  probe   %.2f cores (its cubes turning)\n", p.idleCores);
        for (std::size_t g = 0; g < gameRuns.size(); ++g) {
            const Launch l = Run(gameRuns[g].idle, idleSeconds);
            if (!l.ok) return fail(games[g]);
            std::printf("  game %zu  %.2f cores on the world map (target <= %.1f): %s\n", g + 1,
                        l.idleCores, kIdleCoresTarget, Verdict(l.idleCores <= kIdleCoresTarget));
        }
    }
    std::printf("load average before %s, after %s (%ld cores)\n", loadBefore.c_str(),
                LoadAverage().c_str(), sysconf(_SC_NPROCESSORS_ONLN));
    std::filesystem::remove_all(dataDir);
    return 0;
}
