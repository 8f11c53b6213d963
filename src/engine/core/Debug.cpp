/*
 * Sends each log line to a ring in memory and to an spdlog logger, which passes it on to the
 * console and, once opened, a rotating file. One process-wide state holds the ring, the sinks and
 * the error count. A single mutex guards the ring, the count and changes to the sink list, and it
 * is recursive because several functions here call one another while holding it.
 */
#include "engine/core/Debug.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace tg {
namespace {

constexpr std::size_t kRingSize = 1000;

struct LogState {
    // Lines may come from any thread (the sound device opens on one of its own).
    std::recursive_mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console;
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
    std::deque<std::string> recent;  // message text only, for dumps and tests
    int errors = 0;

    LogState() {
        console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        console->set_pattern("[%L] %v");
        logger = std::make_shared<spdlog::logger>("terraglob", console);
        // The logger lets every level through, so filtering is left to the individual sinks.
        logger->set_level(spdlog::level::trace);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

void Write(spdlog::level::level_enum level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.emplace_back(message);
    // The 1001st line pushes out the oldest, so memory stays bounded by line count, though not by
    // line length.
    if (s.recent.size() > kRingSize) s.recent.pop_front();
    // The message is passed as an argument and not as the format string, so braces in it are
    // printed as they are.
    s.logger->log(level, "{}", message);
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(spdlog::level::info, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(spdlog::level::warn, message);
}
void Debug::LogError(std::string_view message) {
    // Held over both steps, so another thread cannot read a raised count before the line is in the
    // ring. Write() locks the same mutex again.
    std::lock_guard lock(State().mutex);
    ++State().errors;
    Write(spdlog::level::err, message);
}

int Debug::ErrorCount() {
    std::lock_guard lock(State().mutex);
    return State().errors;
}
void Debug::ResetErrorCount() {
    std::lock_guard lock(State().mutex);
    State().errors = 0;
}

std::vector<std::string> Debug::RecentLines(std::size_t max) {
    std::lock_guard lock(State().mutex);
    const auto& recent = State().recent;
    // With 1000 lines kept and max at 200, start is 800. Comparing first avoids unsigned
    // wrap-around when the ring holds fewer than max.
    std::size_t start = recent.size() > max ? recent.size() - max : 0;
    return {recent.begin() + static_cast<std::ptrdiff_t>(start), recent.end()};
}

bool Debug::RecentContains(std::string_view fragment) {
    std::lock_guard lock(State().mutex);
    for (const auto& line : State().recent)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

void Debug::ClearRecent() {
    std::lock_guard lock(State().mutex);
    State().recent.clear();
}

void Debug::SetConsoleEnabled(bool enabled) {
    // Changes the console sink alone; turning down the logger's level would silence the log file
    // too.
    State().console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

bool Debug::OpenLogFile(const std::filesystem::path& folder, std::size_t maxBytes,
                        std::size_t oldFiles) {
    // Detaches an earlier file first, otherwise the logger would go on writing to both. The
    // earlier file is closed even if the new one then fails to open.
    CloseLogFile();
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    // An error here is not reported separately: a folder that is still missing makes the open
    // below fail.
    std::filesystem::create_directories(folder, ec);
    try {
        s.file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            (folder / "terraglob.log").string(), maxBytes, oldFiles);
    } catch (const spdlog::spdlog_ex& e) {
        // The constructor threw before the assignment, so s.file is still empty and this warning
        // goes to the console and the ring only.
        LogWarning("Log file could not be opened in " + folder.string() + " (" + e.what() + ")");
        return false;
    }
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%L] %v");
    s.logger->sinks().push_back(s.file);
    // Every line reaches the disk at once: the last lines before a crash are the ones wanted.
    s.logger->flush_on(spdlog::level::trace);
    return true;
}

void Debug::CloseLogFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.file) return;
    auto& sinks = s.logger->sinks();
    // The logger holds its own reference to the sink, so it has to be dropped here as well as in
    // s.file before the file can close.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), s.file), sinks.end());
    s.file.reset();
}

}  // namespace tg
