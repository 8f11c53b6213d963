#pragma once
// NullAudioBackend: the backend of headless runs. Nothing is heard; every voice started is
// recorded with its volume, mute flag and listener volume, and live voices can be inspected,
// so tests see what a player would have heard.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace tg {

class NullAudioBackend : public AudioBackend {
public:
    // One voice as it started.
    struct Played {
        VoiceId id = 0;
        std::string clip;    // clip name ("match")
        std::string source;  // name of the object that played it
        VoiceMix mix;        // how it was heard when it started
        bool loop = false;
        bool oneShot = false;
        double time = 0;  // game time of the start
    };
    // A voice still sounding, with how it is heard now.
    struct Voice {
        Played start;
        VoiceMix mix;
    };

    bool IsNull() const override { return true; }
    std::optional<double> Prepare(const std::filesystem::path& file, std::string& error) override;
    VoiceId StartVoice(const AudioClip& clip, const std::string& source, const VoiceMix& mix,
                       bool loop, bool oneShot) override;
    void UpdateVoice(VoiceId voice, const VoiceMix& mix) override;
    void StopVoice(VoiceId voice) override;
    std::optional<bool> IsVoiceAlive(VoiceId voice) const override;

    // Every start, oldest first (the oldest are dropped past a few thousand).
    const std::deque<Played>& played() const { return _played; }
    // Starts of one clip, oldest first.
    std::vector<Played> PlayedClip(const std::string& clip) const;
    // Voices sounding now, in start order.
    std::vector<Voice> LiveVoices() const;
    // The newest live voice of a clip, or null.
    const Voice* LiveVoiceOf(const std::string& clip) const;
    const Voice* FindVoice(VoiceId voice) const;
    void ClearRecord() { _played.clear(); }

private:
    std::deque<Played> _played;
    std::map<VoiceId, Voice> _live;
    VoiceId _next = 1;
};

}  // namespace tg
