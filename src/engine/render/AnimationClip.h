#pragma once
// AnimationClip: named curves that move properties of an object and its children, and events
// at given times. A curve binds to a path below the playing object ("" is the object itself,
// "Sun/Glow" a grandchild) and a property:
//   localPosition.x|y|z   localEulerAngles.x|y|z   localScale.x|y|z
//   material.<name>.r|g|b|a     a colour of the object's renderer's (shared) material
//   light.color.r|g|b   light.intensity
//   ambientLight.r|g|b   skyTopColor.r|g|b   skyHorizonColor.r|g|b   fogColor.r|g|b
//   active                      the object is active while the value is 0.5 or more
//   alpha                       the alpha of the object's first Fadeable component (a canvas
//                               group, an image, a text)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AnimationCurve.h"

namespace tg {

enum class WrapMode {
    Once,          // plays to the end, keeps the last pose and stops
    Loop,          // starts over at the end
    PingPong,      // runs back and forth
    ClampForever,  // plays to the end and keeps showing the last pose while "playing"
};

// An event of a clip. It calls `callback` if one is set, otherwise it is sent by name to the
// AnimationEventReceiver components of the playing object.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::function<void()> callback;
};

// Where a curve writes; resolved from the property text when the curve is set.
struct AnimationBinding {
    enum class Kind {
        LocalPosition,
        LocalEuler,
        LocalScale,
        MaterialColor,
        LightColor,
        LightIntensity,
        AmbientLight,
        SkyTopColor,
        SkyHorizonColor,
        FogColor,
        Active,
        Alpha,
    };
    std::string path;
    Kind kind = Kind::LocalPosition;
    int component = 0;         // x/r = 0, y/g = 1, z/b = 2, a = 3
    std::string propertyName;  // the material colour's name
    AnimationCurve curve;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}, WrapMode wrap = WrapMode::Once);

    const std::string& name() const { return _name; }
    WrapMode wrapMode() const { return _wrap; }
    void SetWrapMode(WrapMode w) { _wrap = w; }
    // Seconds; the last key or event unless set.
    float length() const;
    void SetLength(float seconds) { _length = seconds; }

    // Adds (or replaces) the curve of one property; false with a log line for a property
    // text that names nothing.
    bool SetCurve(const std::string& path, const std::string& property, AnimationCurve curve);
    // Three curves at once: "localPosition", "localEulerAngles", "localScale".
    bool SetVectorCurve(const std::string& path, const std::string& property,
                        const std::vector<std::pair<float, Vec3>>& keys,
                        CurveInterpolation interpolation = CurveInterpolation::Linear);
    // Four (or three, for lights and RenderSettings) curves from colour keys:
    // "material._Color", "light.color", "ambientLight", ...
    bool SetColorCurve(const std::string& path, const std::string& property,
                       const std::vector<std::pair<float, Color>>& keys,
                       CurveInterpolation interpolation = CurveInterpolation::Linear);
    void AddEvent(AnimationEvent e);

    const std::vector<AnimationBinding>& bindings() const { return _bindings; }
    const std::vector<AnimationEvent>& events() const { return _events; }

private:
    std::string _name;
    WrapMode _wrap;
    float _length = -1;
    std::vector<AnimationBinding> _bindings;
    std::vector<AnimationEvent> _events;  // in time order
};

}  // namespace tg
