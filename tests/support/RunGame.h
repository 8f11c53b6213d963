#pragma once
// RunGame: runs the built terraglob program for end-to-end tests and collects what it said.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tg::test {

struct GameRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs `program` (the built terraglob by default) with `args`, each passed as one argument, no
// shell; with `stateDir` its log files go there instead of the test run's state folder.
// With `terminateAfter` seconds, the program is sent SIGTERM that long after it started.
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& stateDir = {},
                const std::filesystem::path& program = TG_TERRAGLOB_BIN, double terminateAfter = 0);
// Writes `script` to a file in `dir` and runs it headless on the data folder `dir`/data, with
// its logs in `dir`/state; `extraArgs` go before the script option.
GameRun RunScript(const std::filesystem::path& dir, const std::string& script,
                  const std::vector<std::string>& extraArgs = {});
// Script lines that play the first game from the open difficulty cards and come back: the
// Normal card's play button, the tutorial closed, the landmark raised with Z (the run needs
// `--testing-keys`), the moves that find it, and the result's way back to the world map.
inline constexpr const char* kWinFirstGameScript =
    "click PanelUI/DifficultySelectUI/DifficultyUIAnchor/DifficultyItem_0/PlayButton\n"
    "wait 2\n"
    "key Escape\n"  // the first game's tutorial closes
    "wait 0.5\n"
    "key Z\n"  // the landmark appears; the next move finds it
    "wait 0.5\nswipe Lower\nwait 0.5\nswipe Left\nwait 0.5\nswipe Upper\n"
    "wait 7\n"
    "click PanelUI/ResultUI/Card/GoToWorldButton\n"
    "wait 12\n";

// Reads a JSON file written by `dump`.
nlohmann::json ReadJson(const std::filesystem::path& file);

}  // namespace tg::test
