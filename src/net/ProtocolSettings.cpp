#include "net/ProtocolSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "net/Encoder.h"

namespace tg {

namespace {

ProtocolSettings& Stored() {
    static ProtocolSettings settings;
    return settings;
}

bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

void FromEnvironment(const char* variable, std::string& into) {
    if (const char* value = std::getenv(variable); value && *value) into = value;
}

}  // namespace

std::optional<std::string> ProtocolSettings::ReadFile(const std::string& path,
                                                      ProtocolSettings& settings) {
    std::ifstream in(path);
    if (!in) return "cannot read " + path;
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return path + " is not a JSON object";
    const std::pair<const char*, std::string*> members[] = {{"url", &settings.endpoint},
                                                            {"probe_url", &settings.probeUrl},
                                                            {"key", &settings.key},
                                                            {"iv", &settings.iv}};
    for (auto [name, into] : members) {
        auto it = json.find(name);
        if (it == json.end()) continue;
        if (!it->is_string()) return path + ": \"" + name + "\" must be a text";
        *into = it->get<std::string>();
    }
    return std::nullopt;
}

void ProtocolSettings::Reload() {
    ProtocolSettings settings;
    if (const char* file = std::getenv("TERRAGLOB_PROTOCOL_SETTINGS"); file && *file) {
        ProtocolSettings fromFile = settings;
        if (auto error = ReadFile(file, fromFile)) {
            Debug::LogError("protocol settings: " + *error);
        } else {
            settings = fromFile;
        }
    }
    FromEnvironment("TERRAGLOB_PROTOCOL_URL", settings.endpoint);
    FromEnvironment("TERRAGLOB_PROBE_URL", settings.probeUrl);
    FromEnvironment("TERRAGLOB_PROTOCOL_KEY", settings.key);
    FromEnvironment("TERRAGLOB_PROTOCOL_IV", settings.iv);
    if (settings.encrypt() && (settings.key.size() != 32 || settings.iv.size() != 16)) {
        // Never the key itself in the log.
        Debug::LogError(
            "protocol settings: the key must be 32 and the IV 16 characters; "
            "encryption stays off");
        settings.key.clear();
        settings.iv.clear();
    }
    Encoder::SetKey(settings.key, settings.iv);
    Stored() = settings;
    Loaded() = true;
}

const ProtocolSettings& ProtocolSettings::Current() {
    if (!Loaded()) Reload();
    return Stored();
}

}  // namespace tg
