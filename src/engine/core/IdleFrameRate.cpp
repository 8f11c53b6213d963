#include "engine/core/IdleFrameRate.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"

namespace tg {

void IdleFrameRate::Update() {
    if (InputThisFrame() || Tween::ActiveCount() > 0) {
        _quiet = 0;
        SetIdle(false);
        return;
    }
    _quiet += Time::unscaledDeltaTime();
    if (_quiet >= kQuietSeconds) SetIdle(true);
}

void IdleFrameRate::OnDisable() {
    _quiet = 0;
    SetIdle(false);
}

bool IdleFrameRate::InputThisFrame() {
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) || Input::mouseScrollDelta() != 0)
        return true;
    for (int k = static_cast<int>(KeyCode::None) + 1; k < static_cast<int>(KeyCode::Count); ++k)
        if (Input::GetKey(static_cast<KeyCode>(k)) || Input::GetKeyUp(static_cast<KeyCode>(k)))
            return true;
    return false;
}

void IdleFrameRate::SetIdle(bool idle) {
    if (idle == _idle) return;
    _idle = idle;
    if (!idle) {
        App::SetTargetFrameRate(_activeRate);
        return;
    }
    // Read as the rate drops, so a rate the screen set after waking is the one given back.
    _activeRate = App::targetFrameRate();
    // A rate of 0 or less means vsync or 60; idle is never faster than that.
    App::SetTargetFrameRate(std::min(kIdleRate, _activeRate > 0 ? _activeRate : 60));
}

}  // namespace tg
