#pragma once
// AudioListener: the ears of the scene. Its volume and pause are global: the volume scales
// every source that does not ignore it, and the pause holds every source that does not
// ignore it. Positioned sources are heard from the first live listener's position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tg {

class AudioListener : public Component {
public:
    AudioListener();
    ~AudioListener() override;

    // Master volume from 0 to 1 (values outside are clamped).
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool pause);
    // While the application is in the background (minimised, hidden) every source holds, even
    // one that ignores the listener's pause (the music): the frame loop sets it.
    static bool backgroundPause();
    static void SetBackgroundPause(bool paused);
    // Where positioned sources are heard from: the first live listener, else the origin.
    static Vec3 HearingPosition();
    // Back to full volume, not paused (a new audio device).
    static void ResetState();
};

}  // namespace tg
