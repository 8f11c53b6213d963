#pragma once
// Debug: the engine's log. Plain text lines over spdlog, with a ring of recent lines
// that state dumps and tests read back.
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
};

}  // namespace tg
