/*
 * Turns property texts into bindings and keeps the curves and events that a player reads back. The
 * vector and colour setters split their keys into one curve per component and pass each to
 * SetCurve, which has Parse work out the target and then replaces a matching binding or appends a
 * new one. Text is examined only at this stage, so playback works from the kind and component
 * alone.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace tg {
namespace {

int ComponentIndex(const std::string& s, bool color) {
    if (s == (color ? "r" : "x")) return 0;
    if (s == (color ? "g" : "y")) return 1;
    if (s == (color ? "b" : "z")) return 2;
    if (color && s == "a") return 3;
    return -1;
}

// On false the binding may be partly filled in, so the caller must drop it.
bool Parse(const std::string& property, AnimationBinding& b) {
    using K = AnimationBinding::Kind;
    if (property == "active") {
        b.kind = K::Active;
        return true;
    }
    if (property == "alpha") {
        b.kind = K::Alpha;
        return true;
    }
    // This has to be matched whole: split at its dot it would give "light" and "intensity", which
    // the table below does not know.
    if (property == "light.intensity") {
        b.kind = K::LightIntensity;
        return true;
    }
    // The last dot separates the component, since the part before it may hold dots too:
    // "material._Color.a" gives "material._Color" and "a".
    auto dot = property.rfind('.');
    if (dot == std::string::npos) return false;
    std::string head = property.substr(0, dot), tail = property.substr(dot + 1);
    struct Named {
        const char* name;
        K kind;
        bool color;
    };
    static const Named kNamed[] = {
        {"localPosition", K::LocalPosition, false},    {"localEulerAngles", K::LocalEuler, false},
        {"localScale", K::LocalScale, false},          {"light.color", K::LightColor, true},
        {"ambientLight", K::AmbientLight, true},       {"skyTopColor", K::SkyTopColor, true},
        {"skyHorizonColor", K::SkyHorizonColor, true}, {"fogColor", K::FogColor, true},
    };
    for (const auto& n : kNamed) {
        if (head != n.name) continue;
        b.kind = n.kind;
        b.component = ComponentIndex(tail, n.color);
        // Lights and the scene's colours have no alpha worth animating.
        return b.component >= 0 && (b.component < 3 || n.kind == K::MaterialColor);
    }
    // "material." is 9 characters long, so the size test demands a name after it.
    if (head.rfind("material.", 0) == 0 && head.size() > 9) {
        b.kind = K::MaterialColor;
        b.propertyName = head.substr(9);
        b.component = ComponentIndex(tail, true);
        return b.component >= 0;
    }
    return false;
}

}  // namespace

AnimationClip::AnimationClip(std::string name, WrapMode wrap)
    : _name(std::move(name)), _wrap(wrap) {}

float AnimationClip::length() const {
    // A negative stored length means unset. The length then follows the content: curves ending at
    // 0.3 and an event at 0.5 give 0.5, so adding a late event also lengthens each loop.
    if (_length >= 0) return _length;
    float len = 0;
    for (const auto& b : _bindings) len = std::max(len, b.curve.length());
    for (const auto& e : _events) len = std::max(len, e.time);
    return len;
}

bool AnimationClip::SetCurve(const std::string& path, const std::string& property,
                             AnimationCurve curve) {
    AnimationBinding b;
    b.path = path;
    if (!Parse(property, b)) {
        Debug::LogError("AnimationClip " + _name + ": no property \"" + property + "\"");
        return false;
    }
    b.curve = std::move(curve);
    // The four fields together identify one animated value. Overwriting in place keeps a single
    // curve per value and its position in the writing order.
    for (auto& existing : _bindings) {
        if (existing.path == b.path && existing.kind == b.kind &&
            existing.component == b.component && existing.propertyName == b.propertyName) {
            existing = std::move(b);
            return true;
        }
    }
    _bindings.push_back(std::move(b));
    return true;
}

bool AnimationClip::SetVectorCurve(const std::string& path, const std::string& property,
                                   const std::vector<std::pair<float, Vec3>>& keys,
                                   CurveInterpolation interpolation) {
    static const char* kAxis[] = {".x", ".y", ".z"};
    bool ok = true;
    for (int c = 0; c < 3; ++c) {
        std::vector<Keyframe> k;
        for (const auto& [t, v] : keys) k.push_back({t, v[c]});
        // SetCurve stands before ok so that it still runs after an earlier axis has failed; the
        // other way round, && would skip it.
        ok = SetCurve(path, property + kAxis[c], AnimationCurve(std::move(k), interpolation)) && ok;
    }
    return ok;
}

bool AnimationClip::SetColorCurve(const std::string& path, const std::string& property,
                                  const std::vector<std::pair<float, Color>>& keys,
                                  CurveInterpolation interpolation) {
    static const char* kChannel[] = {".r", ".g", ".b", ".a"};
    // Parse accepts an alpha channel for materials only, so a fourth curve on any other colour
    // would make the whole call return false.
    int channels = property.rfind("material.", 0) == 0 ? 4 : 3;
    bool ok = true;
    for (int c = 0; c < channels; ++c) {
        std::vector<Keyframe> k;
        for (const auto& [t, col] : keys) {
            float v[4] = {col.r, col.g, col.b, col.a};
            k.push_back({t, v[c]});
        }
        ok = SetCurve(path, property + kChannel[c], AnimationCurve(std::move(k), interpolation)) &&
             ok;
    }
    return ok;
}

void AnimationClip::AddEvent(AnimationEvent e) {
    // Inserting after events of equal time makes them fire in the order they were added when
    // playing forwards.
    auto it = std::upper_bound(_events.begin(), _events.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    _events.insert(it, std::move(e));
}

}  // namespace tg
