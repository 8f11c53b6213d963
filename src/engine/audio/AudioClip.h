#pragma once
// AudioClip: a sound asset, loaded by resource path without extension ("Sounds/SFX/match").
// The clip knows its file and its length, which the audio backend reads as it makes the file
// ready to play (the mixer's decoder, or the stream's header in headless runs).
// Loaded clips are cached by path, so playing the same effect again costs a map look-up.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tg {

class AudioClip {
public:
    AudioClip(std::string name, std::filesystem::path file, double lengthSeconds);

    // The file name without extension ("match"), as clips are named in the engine.
    const std::string& name() const { return _name; }
    const std::filesystem::path& file() const { return _file; }
    // Length in seconds at pitch 1.
    float length() const { return static_cast<float>(_length); }
    double lengthSeconds() const { return _length; }

    // The clip at a resource path (an Ogg Vorbis file), or null: a missing asset is logged
    // once by the resource folders, a damaged one gets an error line; either way nothing plays.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    // Forgets every cached clip (the audio device changed, or the resource folders did).
    static void ClearCache();

private:
    std::string _name;
    std::filesystem::path _file;
    double _length;
};

}  // namespace tg
