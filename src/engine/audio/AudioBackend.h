#pragma once
// AudioBackend: where voices actually sound. AudioSource decides what plays and how loud;
// a backend only starts, updates and stops voices. Two exist: SdlAudioBackend (SDL_mixer,
// the window) and NullAudioBackend (headless runs; it records what played).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tg {

class AudioClip;

// One playing clip on a backend; 0 means none.
using VoiceId = std::uint64_t;

// How a voice is heard right now.
struct VoiceMix {
    float volume = 1.0f;          // the source's volume times the one-shot scale
    bool mute = false;            // the source's mute flag
    float listenerVolume = 1.0f;  // the listener volume applied (1 when the source ignores it)
    float distanceGain = 1.0f;    // attenuation of a positioned source
    float pitch = 1.0f;
    bool paused = false;  // paused by the source, the listener, or a pitch of 0

    // What reaches the speaker, from 0 to 1.
    float gain() const { return mute ? 0.0f : volume * listenerVolume * distanceGain; }
    bool operator==(const VoiceMix&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // True for the recording backend of headless runs.
    virtual bool IsNull() const = 0;
    // Makes a clip's file ready to play and gives its length in seconds at pitch 1, as the
    // decoder counts it; nullopt (and `error` set) when the file cannot be read.
    virtual std::optional<double> Prepare(const std::filesystem::path& file,
                                          std::string& error) = 0;
    // Starts `clip` from its beginning. `source` names the object playing it.
    virtual VoiceId StartVoice(const AudioClip& clip, const std::string& source,
                               const VoiceMix& mix, bool loop, bool oneShot) = 0;
    virtual void UpdateVoice(VoiceId voice, const VoiceMix& mix) = 0;
    virtual void StopVoice(VoiceId voice) = 0;
    // Whether the voice still sounds, when the backend knows; nullopt leaves the clock to
    // the source (the null backend has no playback to ask).
    virtual std::optional<bool> IsVoiceAlive(VoiceId voice) const = 0;
};

}  // namespace tg
