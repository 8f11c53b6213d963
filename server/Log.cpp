/*
 * Builds each log entry as one JSON object and hands its text to spdlog at the matching level.
 * Info, Warn and Error wrap their text as a "message" and go through Write, which stamps the time
 * and level.
 */
#include "server/Log.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <ctime>

namespace tg::server::Log {

namespace {

// The time as ISO 8601 in UTC, to the millisecond.
std::string Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder within the second: 61007 ms since the epoch is 00:01:01 plus 7, printed as
    // ".007Z".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[48];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

void UseJsonLines() {
    spdlog::set_pattern("%v");
}

void Write(Level level, const nlohmann::json& fields) {
    // The ordered type keeps insertion order, so time and level lead the line.
    nlohmann::ordered_json line;
    line["time"] = Now();
    line["level"] = level == Level::Info ? "info" : level == Level::Warn ? "warning" : "error";
    if (fields.is_object()) {
        // A field named "time" or "level" would overwrite the value set above.
        for (const auto& [name, value] : fields.items()) line[name] = value;
    }
    // Outside text (a path, a reason) that is not UTF-8 is replaced, never a thrown error.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    switch (level) {
        case Level::Info:
            // Passed as an argument, not as the format, because the JSON's own braces would be
            // read as placeholders.
            spdlog::info("{}", text);
            break;
        case Level::Warn:
            spdlog::warn("{}", text);
            break;
        case Level::Error:
            spdlog::error("{}", text);
            break;
    }
}

void Info(const std::string& text) {
    Write(Level::Info, {{"message", text}});
}
void Warn(const std::string& text) {
    Write(Level::Warn, {{"message", text}});
}
void Error(const std::string& text) {
    Write(Level::Error, {{"message", text}});
}

}  // namespace tg::server::Log
