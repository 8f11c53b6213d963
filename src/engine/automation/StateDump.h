#pragma once
// StateDump: the game's state as JSON for scripts and tests. The engine writes the scene,
// frame, time, preferences, log and analytics; game layers add their own sections.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace tg {

class StateDump {
public:
    using Section = std::function<nlohmann::json()>;
    // Adds (or replaces) a named top-level section.
    static void AddSection(const std::string& name, Section section);
    static void RemoveSection(const std::string& name);
    static nlohmann::json Build();
    // A preference whose value never appears in a dump: it shows as "(set)" when present
    // (account ids and the like, which a dump handed around must not carry).
    static void HidePref(const std::string& key);
    // Writes Build() to `file`; false with `error` set when it cannot.
    static bool WriteFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace tg
