/*
 * Gathers the engine's state and the registered sections into one JSON object and writes it to a
 * file. Sections and hidden preference keys live in static containers that last for the whole
 * program, so they can be registered at any time before a dump. Build reads everything afresh on
 * each call, and WriteFile is a thin layer over it that reports failures as text.
 */
#include "engine/automation/StateDump.h"

#include <fstream>
#include <map>
#include <set>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tg {
namespace {

std::map<std::string, StateDump::Section>& Sections() {
    static std::map<std::string, StateDump::Section> s;
    return s;
}

std::set<std::string>& HiddenPrefs() {
    static std::set<std::string> keys;
    return keys;
}

nlohmann::json Prefs() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [key, value] : PlayerPrefs::All()) {
        // The key stays and only the value is masked, so a test can still see that the preference
        // exists. The check happens at dump time, so hiding works for values stored earlier too.
        if (HiddenPrefs().contains(key)) {
            out[key] = "(set)";
            continue;
        }
        // Visiting keeps each value's own type, so numbers stay numbers and strings stay strings.
        // A NaN or infinite float is written as null, since JSON has no such numbers.
        std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
    }
    return out;
}

nlohmann::json Events() {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : Analytics::Recent()) {
        nlohmann::json params = nlohmann::json::object();
        for (auto& [k, v] : e.parameters) params[k] = v;
        out.push_back({{"event", e.name}, {"params", params}});
    }
    return out;
}

// What the headless sound device was asked to play (the last 50 starts).
nlohmann::json Sounds() {
    nlohmann::json out = nlohmann::json::array();
    NullAudioBackend* null = AudioDevice::Null();
    // Without the headless device the list is empty but still there, so readers need not test for
    // the key.
    if (!null) return out;
    const auto& played = null->played();
    // The sizes are unsigned, so subtracting without the test would wrap round for short lists.
    // With 120 starts, entries 70 to 119 are written.
    std::size_t start = played.size() > 50 ? played.size() - 50 : 0;
    for (std::size_t i = start; i < played.size(); ++i) {
        const auto& p = played[i];
        out.push_back({{"clip", p.clip}, {"source", p.source}, {"loop", p.loop}, {"time", p.time}});
    }
    return out;
}

// The voices sounding now (the music among them) and whether each is held.
nlohmann::json Voices() {
    nlohmann::json out = nlohmann::json::array();
    NullAudioBackend* null = AudioDevice::Null();
    if (!null) return out;
    for (const NullAudioBackend::Voice& v : null->LiveVoices())
        out.push_back({{"clip", v.start.clip}, {"loop", v.start.loop}, {"paused", v.mix.paused}});
    return out;
}

}  // namespace

void StateDump::AddSection(const std::string& name, Section section) {
    Sections()[name] = std::move(section);
}

void StateDump::HidePref(const std::string& key) {
    HiddenPrefs().insert(key);
}

void StateDump::RemoveSection(const std::string& name) {
    Sections().erase(name);
}

nlohmann::json StateDump::Build() {
    nlohmann::json j;
    j["scene"] = SceneManager::GetActiveScene()->name();
    j["frame"] = Time::frameCount();
    j["time"] = Time::time();
    j["screen"] = {{"width", Screen::width()}, {"height", Screen::height()}};
    j["prefs"] = Prefs();
    j["log"] = Debug::RecentLines(50);
    j["analytics"] = Events();
    j["sounds"] = Sounds();
    j["voices"] = Voices();
    // Sections come last, so one named like a built-in entry, such as "log", replaces it. A
    // section must not add or remove sections while it runs, as this loop is walking the map.
    for (auto& [name, section] : Sections()) {
        try {
            j[name] = section();
        } catch (const std::exception& e) {
            // A section that throws leaves its message in its own place, and the rest of the dump
            // goes on.
            j[name] = {{"error", e.what()}};
        }
    }
    return j;
}

bool StateDump::WriteFile(const std::filesystem::path& file, std::string& error) {
    // Opened before Build runs, so a path that cannot be written fails without calling any
    // section. An existing file is emptied.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    // Invalid UTF-8 in a stored string must not abort the dump.
    out << Build().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace tg
