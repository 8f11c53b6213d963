/*
 * Plays numbered music tracks, flat effects on one shared source, positioned effects on temporary
 * objects, and sources registered by key. The tracks ignore the listener's volume and pause, so
 * the effects switch, which works through the listener, leaves them alone; the music switch mutes
 * each track instead. Both switches are kept in PlayerPrefs. A numbered track starts through
 * StartTrack, which stops the others first, and fades are named sequences that move a track's
 * volume frame by frame.
 */
#include "app/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace tg {
namespace {

constexpr float kOneShotDistance = 100000.0f;  // effects are heard the same everywhere

// "music/title" gives "title"; a path without a slash is returned whole.
std::string ClipObjectName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

AudioManager* AudioManager::GetSharedInstance() {
    if (!_audioManager) {
        // The registries are static and outlive an instance. Left as they were, they would shift
        // the indexes of new tracks and make old keys count as registered.
        _bgmAudioSourceList.clear();
        _audioSourceDictionary.clear();
        auto* go = GameObject::Create("AudioManager");
        DontDestroyOnLoad(go);
        // The source goes on before the manager, so that Awake finds it instead of adding another.
        go->AddComponent<AudioSource>();
        go->AddComponent<AudioListener>();
        go->AddComponent<AudioManager>();
    }
    return _audioManager;
}

void AudioManager::Awake() {
    if (_audioManager && _audioManager != this) {
        Debug::LogWarning("A second AudioManager was removed");
        // This removes just the extra component and leaves its object in place.
        Destroy(this);
        return;
    }
    _audioManager = this;
    _audioSource = GetComponent<AudioSource>();
    if (!_audioSource) _audioSource = gameObject()->AddComponent<AudioSource>();
}

void AudioManager::Start() {
    // Storing the value again changes nothing; the call is there to bring the listener's volume in
    // line with the saved switch.
    SetSfxMute(IsSfxMute());
}

void AudioManager::OnDestroy() {
    if (_audioManager == this) _audioManager = nullptr;
}

// ---- Mute switches and listener ----

bool AudioManager::IsBgmMute() {
    return PlayerPrefs::GetInt("IsBgmMute", 0) == 1;
}
bool AudioManager::IsSfxMute() {
    return PlayerPrefs::GetInt("IsSfxMute", 0) == 1;
}

void AudioManager::SetMute(bool isMute) {
    // The switch is saved as well as applied, because StartTrack reads it again for each track it
    // starts.
    PlayerPrefs::SetInt("IsBgmMute", isMute ? 1 : 0);
    for (auto& track : _bgmAudioSourceList)
        if (track) track->SetMute(isMute);
}

void AudioManager::SetSfxMute(bool isMute) {
    PlayerPrefs::SetInt("IsSfxMute", isMute ? 1 : 0);
    // This reaches every source that does not ignore the listener, keyed ones included. Switching
    // the mute off sets full volume, whatever SetSfxVolume had set before.
    AudioListener::SetVolume(isMute ? 0.0f : 1.0f);
}

// SetListenerVolume and the effects mute drive this same value, so the latest call wins.
void AudioManager::SetSfxVolume(float volume) {
    AudioListener::SetVolume(volume);
}
void AudioManager::SetListenerVolume(float volume) {
    AudioListener::SetVolume(volume);
}
void AudioManager::SetPauseListener(bool isPause) {
    AudioListener::SetPause(isPause);
}

// ---- Music ----

AudioSource* AudioManager::AddBgmAudioClip(const std::string& audioClipName, bool isLoop) {
    auto* go = GameObject::Create(ClipObjectName(audioClipName), transform());
    auto* source = go->AddComponent<AudioSource>();
    // A missing track still takes its index, so the numbering of the others holds.
    source->SetClip(AudioClip::Load(audioClipName));
    source->SetLoop(isLoop);
    source->SetSpatialBlend(0.0f);
    source->SetIgnoreListenerVolume(true);
    source->SetIgnoreListenerPause(true);
    // The position in this list is the index that PlayBGM and the fades take, so the order of the
    // calls decides the numbering.
    _bgmAudioSourceList.emplace_back(source);
    return source;
}

void AudioManager::RemoveBgmAudioClip() {
    for (auto it = _bgmAudioSourceList.rbegin(); it != _bgmAudioSourceList.rend(); ++it)
        if (*it) Destroy((*it)->gameObject());
    // Numbering starts at 0 again for tracks added after this.
    _bgmAudioSourceList.clear();
}

void AudioManager::SetBgmVolume(float volume) {
    // Kept as the starting volume for PlayBGM and as the target of a fade-in, so it also holds for
    // tracks that are added later.
    _bgmVolume = volume;
    for (auto& track : _bgmAudioSourceList)
        if (track) track->SetVolume(volume);
}

// Resolves an index for the playing and fading methods. A negative index, one past the end or an
// entry whose source is gone is logged under the caller's name and gives null.
AudioSource* AudioManager::Track(int index, const char* operation) const {
    if (index < 0 || index >= int(_bgmAudioSourceList.size()) ||
        !_bgmAudioSourceList[std::size_t(index)]) {
        Debug::LogError(std::string(operation) + ": no music track " + std::to_string(index));
        return nullptr;
    }
    return _bgmAudioSourceList[std::size_t(index)].get();
}

void AudioManager::PlayBGM(int index, float pitch) {
    AudioSource* track = Track(index, "PlayBGM");
    // A track that is already playing carries on without a restart, and the pitch given here is
    // then not applied.
    if (!track || track->isPlaying()) return;
    StartTrack(track, pitch, _bgmVolume);
}

void AudioManager::StartTrack(AudioSource* track, float pitch, float volume) {
    // This stops all tracks, the requested one included, so that two numbered tracks do not sound
    // together.
    StopBGM();
    track->SetPitch(pitch);
    track->SetVolume(volume);
    // A track added after the last SetMute call has not been given the switch yet, so it is read
    // here.
    track->SetMute(IsBgmMute());
    track->Play();
}

void AudioManager::StopBGM() {
    for (auto& track : _bgmAudioSourceList)
        if (track) track->Stop();
}

// Holds the music by setting the pitch to 0 instead of calling Pause on the sources.
void AudioManager::PauseBGM() {
    for (auto& track : _bgmAudioSourceList)
        if (track) track->SetPitch(0.0f);
}

// The pitch from before the pause is not remembered: a track started at 1.2 goes on at 1.
void AudioManager::ResumeBGM() {
    for (auto& track : _bgmAudioSourceList)
        if (track) track->SetPitch(1.0f);
}

// Returns the lowest index that is playing, or -1 when none is.
int AudioManager::GetPlayingBgmIndex() const {
    for (std::size_t i = 0; i < _bgmAudioSourceList.size(); ++i)
        if (_bgmAudioSourceList[i] && _bgmAudioSourceList[i]->isPlaying()) return int(i);
    return -1;
}

void AudioManager::FadeBgm(int index, float targetVolume, float fadeOutDuration) {
    AudioSource* track = Track(index, "FadeBgm");
    if (!track) return;
    // Two fades fighting over one track would leave it at whichever ended last.
    const std::string name = "FadeBgm" + std::to_string(index);
    // The name carries the index, so a new fade replaces an older one on the same track while
    // "FadeBgm0" and "FadeBgm1" can run side by side.
    StopSequence(name);
    StartSequence(name, FadeBgmRoutine(track, targetVolume, fadeOutDuration));
}

Sequence AudioManager::FadeBgmRoutine(Ref<AudioSource> track, float targetVolume, float duration) {
    // The fade starts from the volume the track has now, so replacing a fade halfway causes no
    // jump.
    const float start = track->volume();
    float elapsed = 0.0f;
    // A duration of 0 or less skips the loop, which also avoids dividing by zero, and the target
    // is set at once below.
    while (elapsed < duration) {
        co_await NextFrame();
        // The source may have been destroyed during the wait, so the reference is checked before
        // each use.
        if (!track) co_return;
        elapsed += Time::deltaTime();
        // From 0 to 0.8 over 2 seconds, 0.5 seconds in gives 0.8 * 0.25 = 0.2. The min keeps a
        // long last frame from overshooting.
        track->SetVolume(start + (targetVolume - start) * std::min(1.0f, elapsed / duration));
    }
    track->SetVolume(targetVolume);
}

AudioSource* AudioManager::PlayBgmWithFadeIn(int index, float duration) {
    AudioSource* track = Track(index, "PlayBgmWithFadeIn");
    if (!track) return nullptr;
    // The caller gets the track without waiting for the fade, which goes on in the sequence.
    StartSequence("FadeInBgm", FadeInBgm(BgmFadeInfo{index, duration}));
    return track;
}

Sequence AudioManager::FadeInBgm(BgmFadeInfo info) {
    // The sequence is handed an index and not a pointer, so the track is looked up again when it
    // runs.
    AudioSource* track = Track(info._bgmIndex, "FadeInBgm");
    if (!track) co_return;
    // Started at volume 0, so not a single buffer goes out loud before the fade takes over.
    if (!track->isPlaying()) StartTrack(track, 1.0f, 0.0f);
    // A track that was already playing keeps its place and fades from its current volume. FadeBgm
    // also ends any earlier fade of this index.
    FadeBgm(info._bgmIndex, _bgmVolume, info._duration);
}

// ---- One-shot effects ----

void PlaySimpleSound(const std::string& path) {
    // The listener's volume applies to sounds played this way, so the effects mute silences them.
    if (AudioManager* audio = AudioManager::GetSharedInstance())
        audio->PlaySimpleSound(path, 1.0f, false);
}

void AudioManager::PlaySimpleSound(const std::string& path, float vol, bool ignoreListenerVolume) {
    PlaySimpleSound(AudioClip::Load(path), vol, ignoreListenerVolume);
}

void AudioManager::PlaySimpleSound(const std::shared_ptr<AudioClip>& audioClip, float vol,
                                   bool ignoreListenerVolume) {
    AudioSource* source = _audioSource.get();
    if (!audioClip || !source) return;
    // One source serves all flat effects, so each call sets every property again instead of
    // inheriting those of the previous effect.
    source->SetVolume(vol);
    source->SetSpatialBlend(0.0f);
    source->SetMinDistance(kOneShotDistance);
    source->SetMaxDistance(kOneShotDistance);
    source->SetPitch(1.0f);
    source->SetIgnoreListenerVolume(ignoreListenerVolume);
    source->PlayOneShot(audioClip);
}

void AudioManager::PlaySimple3DSound(const std::string& path, const Vec3& pos) {
    auto clip = AudioClip::Load(path);
    if (!clip) return;
    auto* go = GameObject::Create("One shot audio");
    go->transform()->SetPosition(pos);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->SetLoop(false);
    source->SetSpatialBlend(1.0f);
    source->Play();
    // The object outlives its clip by a second: a clip of 2.5 seconds is removed after 3.5.
    StartSequence("Remove3DSound", Remove3DSound(go, clip->length() + 1.0f));
}

Sequence AudioManager::Remove3DSound(Ref<GameObject> object, float after) {
    co_await Wait(after);
    // Something else may have destroyed the object during the wait.
    if (object) Destroy(object.get());
}

// ---- Registry of named sources ----

AudioSource* AudioManager::CreateKeyedSource(const std::string& audioClipName,
                                             const std::string& key, Transform* parent,
                                             float volume, bool isLoop) {
    // Only the key is looked at, so it stays taken until Remove3DAudioClip erases it, even if its
    // source is gone.
    if (_audioSourceDictionary.count(key)) {
        Debug::LogError("key : " + key + " is already registered");
        return nullptr;
    }
    auto* go = GameObject::Create(key, parent);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load(audioClipName));
    source->SetLoop(isLoop);
    source->SetVolume(volume);
    // The entry is made even when the clip did not load; SourceWithClip deals with that case
    // later.
    _audioSourceDictionary[key] = source;
    return source;
}

std::shared_ptr<AudioClip> AudioManager::Add2DAudioClip(const std::string& audioClipName,
                                                        const std::string& key, float volume,
                                                        bool isLoop) {
    AudioSource* source = CreateKeyedSource(audioClipName, key, transform(), volume, isLoop);
    if (!source) return nullptr;
    source->SetSpatialBlend(0.0f);
    // Null can mean a refused key or a clip that did not load. In the second case the key is
    // registered, and GetAudioSource still finds its source.
    return source->clip();
}

std::shared_ptr<AudioClip> AudioManager::Add3DAudioClip(const std::string& audioClipName,
                                                        const std::string& key,
                                                        const Vec3& position, float volume,
                                                        bool isLoop) {
    AudioSource* source = CreateKeyedSource(audioClipName, key, transform(), volume, isLoop);
    if (!source) return nullptr;
    source->transform()->SetPosition(position);
    source->SetSpatialBlend(1.0f);
    return source->clip();
}

AudioSource* AudioManager::Add3DAudioClip(const std::string& audioClipName, const std::string& key,
                                          Transform* parent, float volume, float fadeOutDistance,
                                          bool isLoop) {
    // Without a parent the source is placed under the manager's own transform.
    AudioSource* source =
        CreateKeyedSource(audioClipName, key, parent ? parent : transform(), volume, isLoop);
    if (!source) return nullptr;
    source->SetSpatialBlend(1.0f);
    source->SetDopplerLevel(0.0f);
    source->SetMinDistance(5.0f);
    // This is the far end of the linear rolloff whose near end is the 5 above, so callers should
    // pass a larger distance.
    source->SetMaxDistance(fadeOutDistance);
    source->SetRolloffMode(AudioRolloffMode::Linear);
    return source;
}

std::shared_ptr<AudioClip> AudioManager::ChangeBGM(const std::string& audioClipName,
                                                   const std::string& key, bool isLoop) {
    AudioSource* source = GetAudioSource(key);
    if (!source) {
        Debug::LogError("key : " + key + " is not registered");
        return nullptr;
    }
    // This works on a keyed source and not on a numbered track. It does not call Play, so starting
    // the new clip is left to the caller.
    source->SetClip(AudioClip::Load(audioClipName));
    source->SetLoop(isLoop);
    source->gameObject()->SetName(key);
    source->SetSpatialBlend(0.0f);
    return source->clip();
}

// An unknown key gives null without a log entry, so this can be used to ask whether a source is
// there.
AudioSource* AudioManager::GetAudioSource(const std::string& key) const {
    auto it = _audioSourceDictionary.find(key);
    return it == _audioSourceDictionary.end() ? nullptr : it->second.get();
}

// The gate for the keyed operations below: an unknown key is logged as an error, a source without
// a clip as a plain message. Both give null, and the callers then do nothing.
AudioSource* AudioManager::SourceWithClip(const std::string& key) const {
    AudioSource* source = GetAudioSource(key);
    if (!source) {
        Debug::LogError("key : " + key + " is not registered");
        return nullptr;
    }
    if (!source->clip()) {
        Debug::Log("key : " + key + "\tAudioClip is null");
        return nullptr;
    }
    return source;
}

std::shared_ptr<AudioClip> AudioManager::PlayAudioSource(const std::string& key) {
    AudioSource* source = SourceWithClip(key);
    if (!source) return nullptr;
    source->Play();
    return source->clip();
}

void AudioManager::PauseAudioSource(const std::string& key) {
    if (AudioSource* source = SourceWithClip(key)) source->Pause();
}

void AudioManager::StopAudioSource(const std::string& key) {
    if (AudioSource* source = SourceWithClip(key)) source->Stop();
}

bool AudioManager::GetIsAudioSourcePlaying(const std::string& key) const {
    // An unknown key or a missing clip counts as not playing, but asking still writes to the log.
    AudioSource* source = SourceWithClip(key);
    return source && source->isPlaying();
}

void AudioManager::SetVolume(const std::string& key, float volume) {
    // A source without a clip is skipped here too, so its volume stays unchanged; pitch and loop
    // follow the same rule.
    if (AudioSource* source = SourceWithClip(key)) source->SetVolume(volume);
}

void AudioManager::SetPitch(const std::string& key, float pitch) {
    if (AudioSource* source = SourceWithClip(key)) source->SetPitch(pitch);
}

void AudioManager::SetLoop(const std::string& key, bool isLooping) {
    if (AudioSource* source = SourceWithClip(key)) source->SetLoop(isLooping);
}

void AudioManager::Remove3DAudioClip(const std::string& keyname) {
    // This frees the key for a new registration but does not stop the source or destroy its
    // object. An unknown key is ignored.
    _audioSourceDictionary.erase(keyname);
}

}  // namespace tg
