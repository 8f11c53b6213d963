#pragma once
// Analytics: named events with string parameters. Written as JSON lines into the state folder
// beside the log, rotated as the log is, and kept in memory (recent events) for dumps and tests.
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"

namespace tg {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
};

class Analytics {
public:
    // Sets the JSON-lines file ("analytics.jsonl" in the state folder, made if missing); none =
    // memory only. Past `maxBytes` it becomes analytics.1.jsonl, and the oldest beyond
    // `oldFiles` goes.
    static void SetOutputFile(const std::filesystem::path& file,
                              std::size_t maxBytes = Debug::kLogFileBytes,
                              std::size_t oldFiles = Debug::kOldLogFiles);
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
