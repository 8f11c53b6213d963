#pragma once
// AudioClip: a sound asset, loaded by resource path without extension ("Sounds/SFX/match").
// The clip knows its file and length; the audio backend holds the decoded samples.
// Loaded clips are cached by path, so playing the same effect again costs a map look-up.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tg {

class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file, double lengthSeconds, int frequency,
              int channels);

    // The file name without extension ("match"), as clips are named in the engine.
    const std::string& name() const { return _name; }
    const std::filesystem::path& file() const { return _file; }
    // Length in seconds at pitch 1.
    float length() const { return static_cast<float>(_length); }
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    // Length in sample frames.
    std::int64_t samples() const { return std::int64_t(_length * _frequency + 0.5); }

    // The clip at a resource path (.wav or .ogg), or null: a missing asset is logged once by
    // the resource folders, a damaged one gets an error line; either way nothing plays.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Forgets every cached clip (the audio device changed, or the resource folders did).
    static void ClearCache();

private:
    std::string _name;
    std::filesystem::path _file;
    double _length;
    int _frequency;
    int _channels;
};

}  // namespace tg
