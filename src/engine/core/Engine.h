#pragma once
// Engine: start-up and tear-down of the engine services for one run (the program, or a test).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace tg {

struct EngineOptions {
    bool headless = true;
    std::filesystem::path dataDir;                     // empty: the user's data folder
    std::vector<std::filesystem::path> resourceRoots;  // empty: next to the program
    std::optional<std::uint64_t> seed;
    std::optional<DateTime> clock;
    std::optional<double> fixedDt;  // headless default: 1/60
    int width = 750;
    int height = 1334;
    // A window opens at width x height (--size, tests); otherwise it fits the display and its
    // place and size are remembered between runs.
    bool pinnedSize = true;
    bool consoleLog = true;
    std::filesystem::path logDir;  // empty: no log file (tests, tools)
};

class Engine {
public:
    // Opens the preference store and the analytics file, seeds the random generator, pins the
    // clock, and creates the window (the null one when headless). False when a window was asked
    // for and none could be made.
    static bool Start(const EngineOptions& options);
    // Saves as for the background, destroys everything, closes the store.
    static void Stop();
    // The data folder in use ("brimvale/terraglob" in the user's data folder by default).
    static const std::filesystem::path& DataDir();
    static std::filesystem::path DefaultDataDir();
    // The folder of the program's log and analytics files: $XDG_STATE_HOME/brimvale/terraglob, by
    // default ~/.local/state/brimvale/terraglob; empty when neither that nor a home folder is
    // known.
    static std::filesystem::path DefaultLogDir();
    // The folder of working files that may be lost (the shared picture's copy): the data folder
    // given on the command line, else $XDG_CACHE_HOME/brimvale/terraglob (~/.cache/...).
    static const std::filesystem::path& CacheDir();
    static std::filesystem::path DefaultCacheDir();
};

}  // namespace tg
