#include "engine/audio/AudioClip.h"

#include <unordered_map>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace tg {
namespace {

// Never destroyed, as clips may be dropped by objects torn down at program exit.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<AudioClip>>();
    return *cache;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, double lengthSeconds)
    : _name(std::move(name)), _file(std::move(file)), _length(lengthSeconds) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    static unsigned rootsVersion = Resources::RootsVersion();
    if (rootsVersion != Resources::RootsVersion()) {
        // Other folders: what was missing may be there now, what was found may be gone.
        rootsVersion = Resources::RootsVersion();
        Cache().clear();
    }
    std::string key(path);
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (auto file = Resources::AudioFile(path)) {  // a missing one is logged there, once
        std::string error;
        if (auto length = AudioDevice::Backend().Prepare(*file, error))
            clip = std::make_shared<AudioClip>(file->stem().string(), *file, *length);
        else
            Debug::LogError("Audio clip could not be read: " + file->string() + " (" + error + ")");
    }
    // Failures are remembered too, so a broken effect costs one log line, not one per play.
    Cache()[key] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace tg
