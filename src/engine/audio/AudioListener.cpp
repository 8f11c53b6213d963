/*
 * Keeps one process-wide volume, pause and background hold, plus a list of the living listeners. A
 * setter that really changes a value calls AudioSource::RefreshAll, and the sources read the new
 * value back through the getters as they rebuild their mixes. The listener objects themselves
 * matter only for the hearing position.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"

namespace tg {
namespace {

struct ListenerState {
    float volume = 1.0f;
    bool pause = false;
    bool background = false;
    std::vector<AudioListener*> listeners;  // creation order
};

// Never destroyed: components may outlive ordinary statics at program exit.
ListenerState& L() {
    static auto* state = new ListenerState();
    return *state;
}

}  // namespace

AudioListener::AudioListener() {
    L().listeners.push_back(this);
}

AudioListener::~AudioListener() {
    std::erase(L().listeners, this);
}

float AudioListener::volume() {
    return L().volume;
}

void AudioListener::SetVolume(float volume) {
    // Clamped before the comparison, so asking for 1.5 at full volume counts as no change and
    // refreshes nothing.
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (volume == L().volume) return;
    L().volume = volume;
    AudioSource::RefreshAll();
}

bool AudioListener::pause() {
    return L().pause;
}

void AudioListener::SetPause(bool pause) {
    if (pause == L().pause) return;
    L().pause = pause;
    AudioSource::RefreshAll();
}

bool AudioListener::backgroundPause() {
    return L().background;
}

void AudioListener::SetBackgroundPause(bool paused) {
    if (paused == L().background) return;
    L().background = paused;
    AudioSource::RefreshAll();
}

Vec3 AudioListener::HearingPosition() {
    // Creation order decides between several listeners; a disabled one or one waiting to be
    // destroyed is passed over.
    for (AudioListener* l : L().listeners)
        if (l->gameObject() && l->isActiveAndEnabled() && !l->IsDestroyPending())
            return l->transform()->position();
    return Vec3(0, 0, 0);
}

void AudioListener::ResetState() {
    L().volume = 1.0f;
    L().pause = false;
    L().background = false;
    AudioSource::RefreshAll();
}

}  // namespace tg
