#pragma once
// Log: the server's log, one JSON object a line on standard output with no prefix, so journald
// or any collector reads each line as it is. Every line has "time" (UTC) and "level"; an
// access line adds the request's fields, other lines a "message".
#include <nlohmann/json.hpp>
#include <string>

namespace tg::server::Log {

enum class Level { Info, Warn, Error };

// Makes the process's log bare lines (spdlog's prefix off); call once at start.
void UseJsonLines();
// One line with `fields` after the time and level.
void Write(Level level, const nlohmann::json& fields);
// One line whose "message" is `text`.
void Info(const std::string& text);
void Warn(const std::string& text);
void Error(const std::string& text);

}  // namespace tg::server::Log
