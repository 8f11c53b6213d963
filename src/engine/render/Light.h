#pragma once
// Light: a directional light shining along its object's forward axis, like the sun. The
// renderer lights the scene with the brightest enabled one; it may cast a shadow map.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tg {

enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Light();
    ~Light() override;

    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    float intensity() const { return _intensity; }
    void SetIntensity(float i) { _intensity = i; }
    LightShadows shadows() const { return _shadows; }
    void SetShadows(LightShadows s) { _shadows = s; }
    // How dark shadowed parts get: 0 none, 1 only ambient light left.
    float shadowStrength() const { return _shadowStrength; }
    void SetShadowStrength(float s) { _shadowStrength = s; }
    // The direction the light travels, in world space.
    Vec3 direction() const;

    // The light the renderer uses: the brightest enabled, active one; null when none.
    static Light* Main();
    static const std::vector<Light*>& All();

private:
    Color _color{1.0f, 0.96f, 0.88f, 1.0f};
    float _intensity = 1.0f;
    LightShadows _shadows = LightShadows::None;
    float _shadowStrength = 0.8f;
};

}  // namespace tg
