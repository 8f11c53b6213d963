/*
 * Plays one main voice, which follows the clip and the loop flag, and any number of overlapping
 * one-shots on the current audio backend. Setters store a value and call Refresh, which sends a
 * newly computed mix to the running voices. Update moves the clocks on each frame, drops voices
 * that have ended and follows movement. Every source is in a shared list, through which the
 * listener and the device reach them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace tg {
namespace {

// Never destroyed: scene objects may be torn down after ordinary statics at program exit.
std::vector<AudioSource*>& Sources() {
    static auto* sources = new std::vector<AudioSource*>();
    return *sources;
}

}  // namespace

AudioSource::AudioSource() {
    Sources().push_back(this);
}

AudioSource::~AudioSource() {
    // Stops the voices while their ids are still known; afterwards nothing could end a looping
    // one.
    Stop();
    std::erase(Sources(), this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // Only the main voice belongs to the old clip. One-shots sound on, and the new clip stays
    // silent until Play.
    if (_voice) {
        AudioDevice::Backend().StopVoice(_voice);
        _voice = 0;
        _time = 0;
    }
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == _volume) return;
    _volume = volume;
    Refresh();
}

void AudioSource::SetPitch(float pitch) {
    pitch = std::clamp(pitch, 0.0f, 3.0f);
    if (pitch == _pitch) return;
    _pitch = pitch;
    Refresh();
}

void AudioSource::SetMute(bool mute) {
    if (mute == _mute) return;
    _mute = mute;
    Refresh();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    if (ignore == _ignoreListenerVolume) return;
    _ignoreListenerVolume = ignore;
    Refresh();
}

void AudioSource::SetIgnoreListenerPause(bool ignore) {
    if (ignore == _ignoreListenerPause) return;
    _ignoreListenerPause = ignore;
    Refresh();
}

void AudioSource::SetSpatialBlend(float blend) {
    _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetMinDistance(float d) {
    _minDistance = std::max(0.0f, d);
    Refresh();
}

void AudioSource::SetMaxDistance(float d) {
    _maxDistance = std::max(0.0f, d);
    Refresh();
}

void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    _rolloff = mode;
    Refresh();
}

float AudioSource::DistanceGain() const {
    if (_spatialBlend <= 0.0f || !gameObject()) return 1.0f;
    float d = glm::length(transform()->position() - AudioListener::HearingPosition());
    float near = _minDistance;
    // Keeps the range from turning negative when the maximum is set below the minimum.
    float far = std::max(_maxDistance, near);
    float attenuation;
    if (d <= near) {
        attenuation = 1.0f;
    } else if (_rolloff == AudioRolloffMode::Linear) {
        // With near 1 and far 5, a distance of 3 gives 1 - 2/4 = 0.5. Equal limits would divide by
        // zero, so beyond them the source is silent.
        attenuation = far > near ? std::clamp(1.0f - (d - near) / (far - near), 0.0f, 1.0f) : 0.0f;
    } else {
        // Inverse distance, no quieter than at the far distance.
        attenuation = near > 0.0f ? near / std::min(d, far) : 0.0f;
    }
    // Blends between unattenuated and fully positioned: attenuation 0.5 at blend 0.5 gives 0.75.
    return 1.0f + (attenuation - 1.0f) * _spatialBlend;
}

VoiceMix AudioSource::Mix(float scale) const {
    VoiceMix m;
    // A one-shot scale can lift a quiet source but not past full volume: 0.5 times 3 becomes 1.
    m.volume = std::clamp(_volume * scale, 0.0f, 1.0f);
    m.mute = _mute;
    m.listenerVolume = _ignoreListenerVolume ? 1.0f : AudioListener::volume();
    m.distanceGain = DistanceGain();
    m.pitch = _pitch;
    // The background hold stands outside the ignore flag, so it also reaches sources that ignore
    // the listener's pause.
    m.paused = _paused || _pitch <= 0.0f || (AudioListener::pause() && !_ignoreListenerPause) ||
               AudioListener::backgroundPause();
    return m;
}

void AudioSource::Refresh() {
    // Leaving before Backend() matters: that call waits for a device still opening, and would
    // create a backend when there is none, as when the listener is reset during a close.
    if (!_voice && _oneShots.empty()) return;
    AudioBackend& backend = AudioDevice::Backend();
    if (_voice) backend.UpdateVoice(_voice, Mix(1.0f));
    for (const OneShot& s : _oneShots) backend.UpdateVoice(s.voice, Mix(s.scale));
}

void AudioSource::Play() {
    if (!gameObject() || !isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    AudioBackend& backend = AudioDevice::Backend();
    if (_voice) backend.StopVoice(_voice);
    // The old voice is gone even when there is no clip to start. One-shots are left alone.
    _voice = 0;
    _time = 0;
    _paused = false;
    if (!_clip) return;
    _voice = backend.StartVoice(*_clip, gameObject()->name(), Mix(1.0f), _loop, false);
}

void AudioSource::Stop() {
    AudioBackend& backend = AudioDevice::Backend();
    if (_voice) backend.StopVoice(_voice);
    for (const OneShot& s : _oneShots) backend.StopVoice(s.voice);
    _voice = 0;
    _time = 0;
    _oneShots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    if (_paused) return;
    _paused = true;
    Refresh();
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    Refresh();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    if (!gameObject() || !isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    float scale = std::max(0.0f, volumeScale);
    VoiceId voice =
        AudioDevice::Backend().StartVoice(*clip, gameObject()->name(), Mix(scale), false, true);
    // The scale is kept so that a later Refresh rebuilds this shot's own loudness. Id 0 means
    // nothing started, so there is nothing to track.
    if (voice) _oneShots.push_back({voice, scale, 0.0, clip->length()});
}

bool AudioSource::isPlaying() const {
    // Only the source's own pause counts here; one held by the listener still reports that it is
    // playing.
    return !_paused && (_voice || !_oneShots.empty());
}

// Moves one voice's clock and returns false once it has ended, upon which the caller must drop its
// id.
bool AudioSource::Advance(VoiceId voice, double& time, double length, bool loop, double dt) {
    AudioBackend& backend = AudioDevice::Backend();
    // Clip time runs with the pitch: half a second at pitch 2 adds one second. A held voice stands
    // still.
    if (!Mix(1.0f).paused) time += dt * _pitch;
    std::optional<bool> alive = backend.IsVoiceAlive(voice);
    if (alive) {
        // The backend plays for real and knows when a voice has ended.
        if (!*alive) return false;
        if (length > 0 && time >= length) time = loop ? std::fmod(time, length) : length;
        return true;
    }
    // Without playback to ask, the clock decides the end. An unknown length never ends a voice.
    if (length <= 0 || time < length) return true;
    if (loop) {
        // Keeps the overshoot, so a 2 second loop at 2.3 goes on from 0.3.
        time = std::fmod(time, length);
        return true;
    }
    backend.StopVoice(voice);
    return false;
}

void AudioSource::Update() {
    if (!_voice && _oneShots.empty()) return;
    const double dt = Time::unscaledDeltaTime();
    if (_voice && !Advance(_voice, _time, _clip ? _clip->length() : 0.0, _loop, dt)) {
        _voice = 0;
        _time = 0;
    }
    std::erase_if(_oneShots,
                  [&](OneShot& s) { return !Advance(s.voice, s.time, s.length, false, dt); });
    // A positioned source (or the listener) may have moved.
    if (_spatialBlend > 0.0f) {
        float gain = DistanceGain();
        // Compared with the gain last sent from here, so slow movement adds up until it passes the
        // threshold, while a still source costs no backend calls.
        if (std::abs(gain - _lastDistanceGain) > 1e-4f) {
            _lastDistanceGain = gain;
            Refresh();
        }
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::RefreshAll() {
    for (AudioSource* s : Sources()) s->Refresh();
}

// Drops the ids without stopping them. AudioDevice::Close calls this before deleting the backend,
// so no source keeps an id that a later backend did not give out.
void AudioSource::ForgetAllVoices() {
    for (AudioSource* s : Sources()) {
        s->_voice = 0;
        s->_time = 0;
        s->_oneShots.clear();
    }
}

}  // namespace tg
