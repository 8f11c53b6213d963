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

// Runs the program with `args` (each passed as one argument, no shell).
GameRun RunGame(const std::vector<std::string>& args);
// Writes `script` to a file in `dir` and runs it headless on the data folder `dir`/data;
// `extraArgs` go before the script option.
GameRun RunScript(const std::filesystem::path& dir, const std::string& script,
                  const std::vector<std::string>& extraArgs = {});
// Reads a JSON file written by `dump`.
nlohmann::json ReadJson(const std::filesystem::path& file);

}  // namespace tg::test
