#pragma once
// AnimationCurve: a float over time through keyframes. Before the first key it holds the
// first value, after the last the last value.
#include <vector>

namespace tg {

struct Keyframe {
    float time = 0;
    float value = 0;
};

enum class CurveInterpolation {
    Linear,  // straight lines between keys
    Smooth,  // eased in and out of every key
    Step,    // holds each key's value until the next key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys,
                   CurveInterpolation interpolation = CurveInterpolation::Linear);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Keeps the keys in time order.
    void AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return _keys; }
    CurveInterpolation interpolation() const { return _interpolation; }
    void SetInterpolation(CurveInterpolation i) { _interpolation = i; }

    float Evaluate(float time) const;
    // Time of the last key (0 without keys).
    float length() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    std::vector<Keyframe> _keys;
    CurveInterpolation _interpolation = CurveInterpolation::Linear;
};

}  // namespace tg
