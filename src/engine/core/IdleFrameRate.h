#pragma once
// IdleFrameRate: lowers the frame loop's rate while the player leaves a screen alone, and gives
// the full rate back at the first touch or key. A screen whose only motion is ambient (a sea, a
// drifting cloud) still moves, drawn less often, for a fraction of the processor time. No tween may
// be running: a tween is something the player is watching happen. The ambient motion is slow
// (a swell of a few centimetres over seconds), so a quarter of the full rate still reads as smooth.
#include "engine/core/Component.h"

namespace tg {

class IdleFrameRate : public Component {
public:
    // Seconds without input nor tweens before the rate drops.
    static constexpr float kQuietSeconds = 2.0f;
    // The rate while idle (never above the screen's own).
    static constexpr int kIdleRate = 15;

    void Update() override;
    void OnDisable() override;

    // True while the lowered rate is in force.
    bool idle() const { return _idle; }

private:
    // Any pointer or key activity this frame.
    static bool InputThisFrame();
    void SetIdle(bool idle);

    int _activeRate = 0;  // the loop's rate when it dropped, given back when busy
    float _quiet = 0;     // seconds since the last input or tween
    bool _idle = false;
};

}  // namespace tg
