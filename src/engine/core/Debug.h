#pragma once
// Debug: the engine's log. Plain text lines over spdlog, with a ring of recent lines
// that state dumps and tests read back. Any thread may log.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    // The most recent lines (at most `max`), oldest first, without level prefixes.
    static std::vector<std::string> RecentLines(std::size_t max = 200);
    // True when a recent line contains `fragment`; tests use it to check log lines.
    static bool RecentContains(std::string_view fragment);
    static void ClearRecent();
    // Error lines logged since the start (or the last ResetErrorCount); soak tests check it is 0.
    static int ErrorCount();
    static void ResetErrorCount();
    // Console output off keeps test and benchmark output readable; the ring still fills.
    static void SetConsoleEnabled(bool enabled);

    // Size of one log file, and how many older ones are kept beside it: a few files of bounded
    // size, so a long-running game never fills the disk.
    static constexpr std::size_t kLogFileBytes = 1024 * 1024;
    static constexpr std::size_t kOldLogFiles = 3;
    // Also writes every line to `folder`/terraglob.log (made if missing); when it grows past
    // `maxBytes` it becomes terraglob.1.log and the oldest beyond `oldFiles` goes. False, with a
    // warning, when the file cannot be opened; the console and the ring go on.
    static bool OpenLogFile(const std::filesystem::path& folder,
                            std::size_t maxBytes = kLogFileBytes,
                            std::size_t oldFiles = kOldLogFiles);
    // Stops writing the log file (the end of a run, or of a test).
    static void CloseLogFile();
};

}  // namespace tg
