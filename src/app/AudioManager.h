#pragma once
// AudioManager: the game's sound service, alive for the whole run. It holds the numbered music
// tracks (at most one plays), plays one-shot effects by resource path on its own source, keeps
// the two mute switches in the preference store, fades music, and offers a registry of named
// long-lived sources.
//
// Muting: effects go through the listener volume, which every effect respects; music tracks
// ignore the listener's volume and pause and are silenced through their own mute flags, so the
// music switch and the effects switch never touch each other.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tg {

class AudioManager : public Component {
public:
    // What PlayBgmWithFadeIn hands to its fade-in sequence.
    struct BgmFadeInfo {
        int _bgmIndex = 0;
        float _duration = 0.0f;
    };

    // The one live service; cleared when its object is destroyed.
    static inline AudioManager* _audioManager = nullptr;
    // Music tracks in the order they were added; the position is the music index.
    static inline std::vector<Ref<AudioSource>> _bgmAudioSourceList;
    // Named sources of the registry.
    static inline std::map<std::string, Ref<AudioSource>> _audioSourceDictionary;

    // The service, created on first use on a run-long object "AudioManager" that also carries
    // the one-shot source and the scene's listener.
    static AudioManager* GetSharedInstance();

    // The stored switches ("IsBgmMute", "IsSfxMute"; never written reads as off).
    static bool IsBgmMute();
    static bool IsSfxMute();
    // Stores the music switch and applies it to every track now.
    void SetMute(bool isMute);
    // Stores the effects switch and sets the listener volume to 0 or 1.
    void SetSfxMute(bool isMute);
    void SetSfxVolume(float volume);
    void SetListenerVolume(float volume);
    void SetPauseListener(bool isPause);

    // Music.
    AudioSource* AddBgmAudioClip(const std::string& audioClipName, bool isLoop);
    void RemoveBgmAudioClip();
    void SetBgmVolume(float volume);
    // Starts track `index` unless it is already playing, which then goes on untouched.
    void PlayBGM(int index, float pitch = 1.0f);
    void StopBGM();
    // Holds every track where it is (pitch 0); ResumeBGM lets them go on.
    void PauseBGM();
    void ResumeBGM();
    // The lowest index whose track plays, or -1.
    int GetPlayingBgmIndex() const;
    // Moves track `index` to `targetVolume` over `fadeOutDuration` seconds of game time and
    // returns at once; a later fade of the same track takes over from an earlier one.
    void FadeBgm(int index, float targetVolume, float fadeOutDuration);
    // Starts track `index` silent and fades it up to the music volume over `duration`
    // (a track already playing fades up from where it is); returns the track.
    AudioSource* PlayBgmWithFadeIn(int index, float duration);

    // One-shot effects, overlapping freely on the service's own source.
    void PlaySimpleSound(const std::string& path, float vol = 1.0f,
                         bool ignoreListenerVolume = false);
    void PlaySimpleSound(const std::shared_ptr<AudioClip>& audioClip, float vol = 1.0f,
                         bool ignoreListenerVolume = false);
    // Plays once from a temporary object at `pos`, removed when the clip has had a second
    // more than its length.
    void PlaySimple3DSound(const std::string& path, const Vec3& pos);

    // Registry of named sources. A key is registered only once.
    std::shared_ptr<AudioClip> Add2DAudioClip(const std::string& audioClipName,
                                              const std::string& key, float volume, bool isLoop);
    std::shared_ptr<AudioClip> Add3DAudioClip(const std::string& audioClipName,
                                              const std::string& key, const Vec3& position,
                                              float volume, bool isLoop);
    AudioSource* Add3DAudioClip(const std::string& audioClipName, const std::string& key,
                                Transform* parent, float volume, float fadeOutDistance,
                                bool isLoop);
    std::shared_ptr<AudioClip> ChangeBGM(const std::string& audioClipName, const std::string& key,
                                         bool isLoop);
    AudioSource* GetAudioSource(const std::string& key) const;
    std::shared_ptr<AudioClip> PlayAudioSource(const std::string& key);
    void PauseAudioSource(const std::string& key);
    void StopAudioSource(const std::string& key);
    bool GetIsAudioSourcePlaying(const std::string& key) const;
    void SetVolume(const std::string& key, float volume);
    void SetPitch(const std::string& key, float pitch);
    void SetLoop(const std::string& key, bool isLooping);
    // Forgets the key; its object stays.
    void Remove3DAudioClip(const std::string& keyname);

    float bgmVolume() const { return _bgmVolume; }
    // The source every one-shot effect plays on.
    AudioSource* effectSource() const { return _audioSource.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AudioSource* Track(int index, const char* operation) const;
    // Stops every track, then starts `track` with the stored music switch.
    void StartTrack(AudioSource* track, float pitch, float volume);
    // The registered source of `key` when it holds a clip; logs and returns null otherwise.
    AudioSource* SourceWithClip(const std::string& key) const;
    AudioSource* CreateKeyedSource(const std::string& audioClipName, const std::string& key,
                                   Transform* parent, float volume, bool isLoop);
    Sequence FadeBgmRoutine(Ref<AudioSource> track, float targetVolume, float duration);
    Sequence FadeInBgm(BgmFadeInfo info);
    Sequence Remove3DSound(Ref<GameObject> object, float after);

    float _bgmVolume = 1.0f;
    Ref<AudioSource> _audioSource;
};

// Plays a one-shot effect on the sound service at full volume, through the listener volume
// (so the effects switch mutes it); nothing when there is no sound service.
void PlaySimpleSound(const std::string& path);

}  // namespace tg
