/*
 * Records named events twice: in a bounded in-memory list and, once an output file is set, as one
 * JSON object per line in a rotating file. The shorter LogEvent forms feed the one taking a
 * parameter list, which writes the line first and then moves the event into memory. All of it
 * shares one static state, and a failed write does not keep the event out of memory.
 */
#include "engine/platform/Analytics.h"

#include <spdlog/details/log_msg.h>
#include <spdlog/sinks/rotating_file_sink.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

namespace tg {
namespace {

constexpr std::size_t kRecentEvents = 200;

struct AnalyticsState {
    std::vector<AnalyticsEvent> recent;
    std::filesystem::path file;
    std::size_t maxBytes = 0, oldFiles = 0;
    // The same rotation as the log's, opened at the first event.
    std::shared_ptr<spdlog::sinks::rotating_file_sink_st> sink;
    bool writeFailureLogged = false;
};

// Built on first use, so it is ready however early the first event comes.
AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

void AppendLine(AnalyticsState& state, const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A key given twice keeps its last value in the file, while the in-memory event holds both
    // pairs.
    for (const auto& [key, value] : event.parameters) params[key] = value;
    nlohmann::ordered_json line = {
        {"time", Clock::Now().ToString()},
        {"event", event.name},
        {"params", std::move(params)},
    };
    // Parameters may carry text from outside; broken UTF-8 is replaced, not thrown.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    if (state.file.empty()) return;
    try {
        if (!state.sink) {
            state.sink = std::make_shared<spdlog::sinks::rotating_file_sink_st>(
                state.file.string(), state.maxBytes, state.oldFiles);
            // Only the message itself is written; spdlog's usual time and level prefix would break
            // the JSON lines.
            state.sink->set_pattern("%v");
        }
        state.sink->log(spdlog::details::log_msg("", spdlog::level::info, text));
        state.sink->flush();  // each event on disk as it happens
    } catch (const spdlog::spdlog_ex& e) {
        // Dropping the sink makes the next event try to open the file again, while the flag keeps
        // repeated failures to one log line.
        state.sink.reset();
        if (!state.writeFailureLogged) {
            state.writeFailureLogged = true;
            Debug::LogError("Analytics: cannot write " + state.file.string() + " (" + e.what() +
                            "); events are kept in memory only");
        }
    }
}

}  // namespace

void Analytics::SetOutputFile(const std::filesystem::path& file, std::size_t maxBytes,
                              std::size_t oldFiles) {
    AnalyticsState& state = State();
    // Closes the old file; the next event opens the new one. Events already in memory stay.
    state.sink.reset();
    state.file = file;
    state.maxBytes = maxBytes;
    state.oldFiles = oldFiles;
    state.writeFailureLogged = false;
}

void Analytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void Analytics::LogEvent(const std::string& name, const std::string& param,
                         const std::string& value) {
    LogEvent(name, {{param, value}});
}

void Analytics::LogEvent(const std::string& name,
                         std::vector<std::pair<std::string, std::string>> parameters) {
    AnalyticsState& state = State();
    AnalyticsEvent event{name, std::move(parameters)};
    Debug::Log("Analytics: " + name);
    if (!state.file.empty()) AppendLine(state, event);
    state.recent.push_back(std::move(event));
    // The oldest go first: at 201 events one is erased, leaving 200.
    if (state.recent.size() > kRecentEvents)
        state.recent.erase(state.recent.begin(),
                           state.recent.begin() +
                               static_cast<std::ptrdiff_t>(state.recent.size() - kRecentEvents));
}

// This is the live list, not a copy, so a later LogEvent or ClearRecent can invalidate iterators
// and element references taken from it.
const std::vector<AnalyticsEvent>& Analytics::Recent() {
    return State().recent;
}

void Analytics::ClearRecent() {
    State().recent.clear();
}

}  // namespace tg
