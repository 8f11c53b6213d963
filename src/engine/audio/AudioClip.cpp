#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

namespace tg {
namespace {

struct ClipInfo {
    double length = 0;
    int frequency = 0;
    int channels = 0;
};

// Never destroyed, as clips may be dropped by objects torn down at program exit.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static auto* cache = new std::unordered_map<std::string, std::shared_ptr<AudioClip>>();
    return *cache;
}

std::uint64_t U64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}

// An Ogg Vorbis file's rate and channels come from its identification header, its length
// from the granule position of the last page.
std::optional<ClipInfo> ReadOggInfo(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
    if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return std::nullopt;
    }
    std::size_t segments = b[26];
    std::size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || std::memcmp(&b[packet + 1], "vorbis", 6) != 0) {
        error = "not an Ogg Vorbis stream";
        return std::nullopt;
    }
    ClipInfo info;
    info.channels = b[packet + 11];
    info.frequency = int(std::uint32_t(b[packet + 12]) | std::uint32_t(b[packet + 13]) << 8 |
                         std::uint32_t(b[packet + 14]) << 16 | std::uint32_t(b[packet + 15]) << 24);
    if (info.channels < 1 || info.frequency < 1000 || info.frequency > 384000) {
        error = "unsupported Vorbis format";
        return std::nullopt;
    }
    for (std::size_t pos = b.size() - 27; pos > 0; --pos) {
        if (std::memcmp(&b[pos], "OggS", 4) != 0) continue;
        std::uint64_t granule = U64(&b[pos + 6]);
        if (granule != ~std::uint64_t(0)) info.length = double(granule) / info.frequency;
        break;
    }
    return info;
}

std::optional<ClipInfo> ReadInfo(const std::filesystem::path& file, std::string& error) {
    if (file.extension() == ".ogg") return ReadOggInfo(file, error);
    auto wav = WavFile::Read(file, false, &error);
    if (!wav) return std::nullopt;
    return ClipInfo{wav->lengthSeconds(), wav->sampleRate, wav->channels};
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, double lengthSeconds,
                     int frequency, int channels)
    : _name(std::move(name)),
      _file(std::move(file)),
      _length(lengthSeconds),
      _frequency(frequency),
      _channels(channels) {}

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
        if (auto info = ReadInfo(*file, error)) {
            clip = std::make_shared<AudioClip>(file->stem().string(), *file, info->length,
                                               info->frequency, info->channels);
            if (!AudioDevice::Backend().Prepare(*clip)) clip.reset();
        } else {
            Debug::LogError("Audio clip could not be read: " + file->string() + " (" + error + ")");
        }
    }
    // Failures are remembered too, so a broken effect costs one log line, not one per play.
    Cache()[key] = clip;
    return clip;
}

void AudioClip::ClearCache() {
    Cache().clear();
}

}  // namespace tg
