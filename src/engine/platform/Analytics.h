#pragma once
// Analytics: named events with string parameters. Written as JSON lines into the data
// folder and kept in memory (recent events) for dumps and tests.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tg {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class Analytics {
public:
    // Sets the JSON-lines file ("analytics.jsonl" in the data folder); none = memory only.
    static void SetOutputFile(const std::filesystem::path& file);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& param,
                         const std::string& value);
    static void LogEvent(const std::string& name,
                         std::vector<std::pair<std::string, std::string>> parameters);
    // Recent events, oldest first.
    static const std::vector<AnalyticsEvent>& Recent();
    static void ClearRecent();
};

}  // namespace tg
