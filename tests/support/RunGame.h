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
GameRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& stateDir = {},
                const std::filesystem::path& program = TG_TERRAGLOB_BIN);
// Writes `script` to a file in `dir` and runs it headless on the data folder `dir`/data, with
// its logs in `dir`/state; `extraArgs` go before the script option.
GameRun RunScript(const std::filesystem::path& dir, const std::string& script,
                  const std::vector<std::string>& extraArgs = {});
// Reads a JSON file written by `dump`.
nlohmann::json ReadJson(const std::filesystem::path& file);

}  // namespace tg::test
