/*
 * Converts between a state's running time, its share of the clip length and the position inside
 * the clip.
 */
#include "engine/render/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace tg {

// The wrap mode is copied, so changing the clip's later does not reach this state. The clip must
// not be null.
AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : _name(std::move(name)), _clip(std::move(clip)), _wrap(_clip->wrapMode()) {}

float AnimationState::normalizedTime() const {
    float len = length();
    return len > 0 ? _time / len : 0;
}

void AnimationState::SetNormalizedTime(float t) {
    SetTime(t * length());
}

float AnimationState::LocalTime(float t) const {
    float len = length();
    if (len <= 0) return 0;
    switch (_wrap) {
        case WrapMode::Loop: {
            float m = std::fmod(t, len);
            // fmod keeps the sign of t: with length 2, -0.5 becomes 1.5.
            return m < 0 ? m + len : m;
        }
        case WrapMode::PingPong: {
            float m = std::fmod(t, 2 * len);
            if (m < 0) m += 2 * len;
            return m <= len ? m : 2 * len - m;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            return std::clamp(t, 0.0f, len);
    }
    return 0;
}

}  // namespace tg
