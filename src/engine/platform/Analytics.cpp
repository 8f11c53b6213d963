/*
 * Records named events in memory and, when a file is set, as one JSON line each. The LogEvent
 * overloads lead to the last one, which logs the name, appends the line and then stores the event,
 * all in one shared state. Without a file, or when writing fails, events are still kept in memory.
 */
#include "engine/platform/Analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Debug.h"

namespace tg {
namespace {

constexpr std::size_t kRecentEvents = 200;

struct AnalyticsState {
    std::vector<AnalyticsEvent> recent;
    std::filesystem::path file;
    bool writeFailureLogged = false;
};

AnalyticsState& State() {
    static AnalyticsState state;
    return state;
}

void AppendLine(AnalyticsState& state, const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A key given twice keeps its last value in the line, while the event in memory holds both.
    for (const auto& [key, value] : event.parameters) params[key] = value;
    nlohmann::ordered_json line = {
        {"time", Clock::Now().ToString()},
        {"event", event.name},
        {"params", std::move(params)},
    };
    // Parameters may carry text from outside; broken UTF-8 is replaced, not thrown.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    std::ofstream out(state.file, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    // Flushing brings a failed write to light now, so that the check below sees it.
    if (out) out.flush();
    if (!out && !state.writeFailureLogged) {
        state.writeFailureLogged = true;
        Debug::LogError("Analytics: cannot write " + state.file.string() +
                        "; events are kept in memory only");
    }
}

}  // namespace

void Analytics::SetOutputFile(const std::filesystem::path& file) {
    AnalyticsState& state = State();
    state.file = file;
    // A new file gets its own single error message.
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
    // Drops the oldest from the front: at 201 events, 201 - 200 = 1 is erased.
    if (state.recent.size() > kRecentEvents)
        state.recent.erase(state.recent.begin(),
                           state.recent.begin() +
                               static_cast<std::ptrdiff_t>(state.recent.size() - kRecentEvents));
}

// Refers to the live list, which the next LogEvent or ClearRecent changes.
const std::vector<AnalyticsEvent>& Analytics::Recent() {
    return State().recent;
}

void Analytics::ClearRecent() {
    State().recent.clear();
}

}  // namespace tg
