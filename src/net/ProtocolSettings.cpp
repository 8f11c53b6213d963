/*
 * Gathers the protocol settings in layers and publishes them as one set. Reload fills a local copy
 * from defaults, file and environment, checks the key, passes it to Encoder and only then replaces
 * the stored settings. Current does this on first use, so Encoder has no key from here until one
 * of the two has run.
 */
#include "net/ProtocolSettings.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/TextSettings.h"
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

}  // namespace

std::optional<std::string> ProtocolSettings::ReadFile(const std::string& path,
                                                      ProtocolSettings& settings) {
    const TextSettings::Member members[] = {{"url", &settings.endpoint},
                                            {"probe_url", &settings.probeUrl},
                                            {"key", &settings.key},
                                            {"iv", &settings.iv}};
    return TextSettings::ReadFile(path, members);
}

void ProtocolSettings::Reload() {
    ProtocolSettings settings;
    if (const char* file = std::getenv("TERRAGLOB_PROTOCOL_SETTINGS"); file && *file) {
        // The file is read into a copy, so one that fails partway leaves no half-applied values
        // behind.
        ProtocolSettings fromFile = settings;
        if (auto error = ReadFile(file, fromFile)) {
            Debug::LogError("protocol settings: " + *error);
        } else {
            settings = fromFile;
        }
    }
    TextSettings::FromEnvironment("TERRAGLOB_PROTOCOL_URL", settings.endpoint);
    TextSettings::FromEnvironment("TERRAGLOB_PROBE_URL", settings.probeUrl);
    TextSettings::FromEnvironment("TERRAGLOB_PROTOCOL_KEY", settings.key);
    TextSettings::FromEnvironment("TERRAGLOB_PROTOCOL_IV", settings.iv);
    // A key without an IV, or the reverse, already means no encryption and passes without a log
    // line.
    if (settings.encrypt() && (settings.key.size() != 32 || settings.iv.size() != 16)) {
        // Never the key itself in the log.
        Debug::LogError(
            "protocol settings: the key must be 32 and the IV 16 characters; "
            "encryption stays off");
        // Clearing both makes encrypt() false, so the endpoint stays usable without encryption.
        settings.key.clear();
        settings.iv.clear();
    }
    // Also called with empty texts, so a reload without a key drops the earlier one.
    Encoder::SetKey(settings.key, settings.iv);
    Stored() = settings;
    Loaded() = true;
}

const ProtocolSettings& ProtocolSettings::Current() {
    if (!Loaded()) Reload();
    return Stored();
}

}  // namespace tg
