#pragma once
// CameraFrame: what one camera draws this time, gathered from the scene by the Renderer and
// handed to a backend. Backends read it and never look at the scene themselves.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace tg {

class Mesh;
class Material;
class ParticleSystem;
class RenderTexture;
class ColorGradeEffect;
class BloomEffect;

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Mat4 model{1};
    bool castShadows = true;
    bool receiveShadows = true;
    // False for a shadow caster outside the camera's view: it is drawn into the shadow map only.
    bool inView = true;
    float viewDepth = 0;  // distance along the view, for ordering blended items
};

struct CameraFrame {
    Camera* camera = nullptr;
    RenderTexture* target = nullptr;  // null: the window
    int width = 1, height = 1;
    Mat4 view{1}, projection{1};
    Vec3 cameraPosition{0};
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;

    bool hasLight = false;
    Vec3 lightDirection{0, -1, 0};
    Color lightColor;  // colour x intensity
    int shadows = 0;   // 0 none, 1 hard, 2 soft
    float shadowStrength = 0;

    Color ambient, skyTop, skyHorizon, skyBottom;
    bool fog = false;
    Color fogColor;
    float fogStart = 0, fogEnd = 1;

    std::vector<DrawItem> opaque;   // in view, and the shadow casters outside it
    std::vector<DrawItem> blended;  // in view, far to near
    std::vector<const ParticleSystem*> particles;
    const ColorGradeEffect* colorGrade = nullptr;
    const BloomEffect* bloom = nullptr;

    void Clear() {
        opaque.clear();
        blended.clear();
        particles.clear();
        colorGrade = nullptr;
        bloom = nullptr;
    }
};

}  // namespace tg
