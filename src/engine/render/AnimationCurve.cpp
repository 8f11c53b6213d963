/*
 * Stores keyframes in time order and works out values between them. The constructor and AddKey
 * keep that order, which the binary search in Evaluate depends on.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>

namespace tg {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : _keys(std::move(keys)), _interpolation(interpolation) {
    // Keys sharing a time keep their given order, which allows a jump: with (1, 0) followed by (1,
    // 5) and other keys on both sides, the value at 1 is 5.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value}, {t1, value}});
}

void AnimationCurve::AddKey(float time, float value) {
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(it, {time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The end checks above ensure a key on either side, so neither it nor it - 1 leaves the list.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float u = (time - a.time) / span;
    switch (_interpolation) {
        case CurveInterpolation::Step:
            return a.value;
        case CurveInterpolation::Smooth:
            // Flattens the slope at both keys: a quarter of the way, 0.25 becomes 0.15625.
            u = u * u * (3 - 2 * u);
            break;
        case CurveInterpolation::Linear:
            break;
    }
    return a.value + (b.value - a.value) * u;
}

}  // namespace tg
