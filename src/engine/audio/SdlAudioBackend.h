#pragma once
// SdlAudioBackend: voices on SDL_mixer channels (the library is opened with the device). Each
// voice owns one channel for its life; a looping clip plays with loops = -1, which SDL_mixer
// repeats without a gap. Clips are decoded once into chunks in the device's format and kept
// until the device closes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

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
    bool Prepare(const AudioClip& clip) override;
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
    explicit SdlAudioBackend(const MixerLibrary& mix) : _mixer(mix) {}
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(VoiceId voice) const;
    void Apply(int channel, const VoiceMix& mix);

    const MixerLibrary& _mixer;
    std::map<std::string, Mix_Chunk*> _chunks;  // by file; null when it failed to decode
    std::vector<Channel> _channels;
    std::map<VoiceId, int> _voiceChannel;
    VoiceId _next = 1;
    bool _warnedPitch = false;
};

}  // namespace tg
