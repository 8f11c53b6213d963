#pragma once
// AudioSource: plays clips from an object. One clip at a time through Play (looping or not),
// plus any number of overlapping one-shots through PlayOneShot. What is heard is
// volume x (listener volume unless ignored) x distance attenuation, silenced by mute;
// the source, the listener pause (unless ignored) and a pitch of 0 hold playback.
// Play time follows real time, so audio goes on while the game's time scale is 0.
// Disabling or destroying the source stops everything it plays.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace tg {

class AudioClip;

// How a positioned source fades with distance.
enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    // A new clip stops what the old one was playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to [0, 1]
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);  // clamped to [0, 3]; 0 stands still
    bool loop() const { return _loop; }
    // In the window a clip already playing keeps the loop flag it started with.
    void SetLoop(bool loop) { _loop = loop; }
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    bool ignoreListenerVolume() const { return _ignoreListenerVolume; }
    void SetIgnoreListenerVolume(bool ignore);
    bool ignoreListenerPause() const { return _ignoreListenerPause; }
    void SetIgnoreListenerPause(bool ignore);

    // 0 = heard the same everywhere (2D), 1 = fully positioned (3D).
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return _minDistance; }
    void SetMinDistance(float d);
    float maxDistance() const { return _maxDistance; }
    void SetMaxDistance(float d);
    // Kept for positioned sources; the mixers here apply no Doppler shift.
    float dopplerLevel() const { return _dopplerLevel; }
    void SetDopplerLevel(float level) { _dopplerLevel = level; }
    AudioRolloffMode rolloffMode() const { return _rolloff; }
    void SetRolloffMode(AudioRolloffMode mode);

    // Plays the clip from its start (restarting it if it plays). A disabled source logs and
    // stays silent; without a clip nothing happens.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Holds playback where it is; UnPause goes on from there.
    void Pause();
    void UnPause();
    // Plays `clip` once over whatever else this source plays, at volume x volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot plays and the source is not paused.
    bool isPlaying() const;
    // Play position of the clip in seconds (0 when stopped).
    float time() const { return static_cast<float>(_time); }
    // The backend voice of the clip, 0 when it is not playing.
    VoiceId voice() const { return _voice; }
    // How this source is heard now (with a one-shot scale of 1).
    VoiceMix CurrentMix() const { return Mix(1.0f); }

    void Update() override;
    void OnDisable() override;

    // Pushes every source's mix to the backend again (the listener changed).
    static void RefreshAll();
    // Drops every voice without telling the backend (the device is going away).
    static void ForgetAllVoices();

private:
    struct OneShot {
        VoiceId voice;
        float scale;
        double time;
        double length;
    };
    VoiceMix Mix(float scale) const;
    float DistanceGain() const;
    void Refresh();
    // Advances a voice's play head; false when it has ended.
    bool Advance(VoiceId voice, double& time, double length, bool loop, double dt);

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _ignoreListenerVolume = false;
    bool _ignoreListenerPause = false;
    float _spatialBlend = 0.0f;
    float _minDistance = 1.0f;
    float _maxDistance = 500.0f;
    float _dopplerLevel = 1.0f;
    AudioRolloffMode _rolloff = AudioRolloffMode::Logarithmic;
    bool _paused = false;
    float _lastDistanceGain = 1.0f;

    VoiceId _voice = 0;
    double _time = 0;
    std::vector<OneShot> _oneShots;
};

}  // namespace tg
