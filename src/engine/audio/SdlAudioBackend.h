#pragma once
// SdlAudioBackend: voices on SDL_mixer (the library is opened with the device). A short clip
// (an effect) is decoded once into a chunk in the device's format, kept until the device
// closes, and each of its voices owns one channel for its life. A long clip (music) is
// streamed from its file through the mixer's one music stream, so a track costs the decoder's
// state, not minutes of samples; starting one stops the one before. Looping plays with
// loops = -1, which SDL_mixer repeats without a gap. Lengths are the mixer's own.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace tg {

struct MixerLibrary;

class SdlAudioBackend : public AudioBackend {
public:
    // Opens the sound device; null (and `error` set) when the machine has none usable.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    // Shuts down what a failed Open left running; nothing when it succeeded or was not tried.
    static void CloseAfterFailedOpen();
    ~SdlAudioBackend() override;

    bool IsNull() const override { return false; }
    std::optional<double> Prepare(const std::filesystem::path& file, std::string& error) override;
    VoiceId StartVoice(const AudioClip& clip, const std::string& source, const VoiceMix& mix,
                       bool loop, bool oneShot) override;
    void UpdateVoice(VoiceId voice, const VoiceMix& mix) override;
    void StopVoice(VoiceId voice) override;
    std::optional<bool> IsVoiceAlive(VoiceId voice) const override;

private:
    struct Channel {
        VoiceId voice = 0;
        int volume = -1;
        bool paused = false;
    };
    // A prepared file: decoded, or open for streaming.
    struct Loaded {
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        double length = 0;
    };
    explicit SdlAudioBackend(const MixerLibrary& mix) : _mixer(mix) {}
    const Loaded* Load(const std::filesystem::path& file, std::string& error);
    VoiceId StartMusic(Mix_Music* music, const std::string& name, const VoiceMix& mix, bool loop);
    int ChannelOf(VoiceId voice) const;
    Channel& StateOf(int channel);
    void Apply(int channel, const VoiceMix& mix);

    const MixerLibrary& _mixer;
    std::map<std::string, Loaded> _loaded;  // by file, every one that could be read
    std::vector<Channel> _channels;
    Channel _music;  // the music stream's voice, as channel kMusic
    std::map<VoiceId, int> _voiceChannel;
    VoiceId _next = 1;
    bool _warnedPitch = false;
};

}  // namespace tg
