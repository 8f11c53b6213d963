#pragma once
// Camera: sees the scene from its object's place, looking along its forward axis (+z), with
// +x to the right and +y up on the picture. It draws the layers in its culling mask, in order
// of depth among the enabled cameras, into the window or into its target texture.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Ray.h"

namespace tg {

class RenderTexture;

// A camera's own lighting, for pictures that stand outside the world (the interface's
// buildings): a sun along `direction` of `color` (intensity included) and `ambient` light,
// no shadows and no fog, whatever hour the scene shows.
struct CameraLighting {
    Vec3 direction{0, -1, 0};
    Color color{1, 1, 1, 1};
    Color ambient{0.5f, 0.5f, 0.5f, 1};
};

enum class CameraClearFlags {
    Skybox,      // the sky gradient of RenderSettings
    SolidColor,  // the background colour
    Depth,       // keep the colour of the cameras before, clear depth only
    Nothing,     // keep both
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return _fov; }
    void SetFieldOfView(float degrees) { _fov = degrees; }
    float nearClipPlane() const { return _near; }
    float farClipPlane() const { return _far; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        _near = nearPlane;
        _far = farPlane;
    }
    bool orthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    // Half the picture height in world units (orthographic).
    float orthographicSize() const { return _orthoSize; }
    void SetOrthographicSize(float s) { _orthoSize = s; }

    std::uint32_t cullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    float depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    CameraClearFlags clearFlags() const { return _clear; }
    void SetClearFlags(CameraClearFlags f) { _clear = f; }
    const Color& backgroundColor() const { return _background; }
    void SetBackgroundColor(const Color& c) { _background = c; }

    // Draws into this texture instead of the window (not owned; null for the window).
    RenderTexture* targetTexture() const { return _target; }
    void SetTargetTexture(RenderTexture* t) { _target = t; }

    // Lights what this camera draws by its own light instead of the scene's (null: the scene's).
    const std::optional<CameraLighting>& ownLighting() const { return _ownLighting; }
    void SetOwnLighting(std::optional<CameraLighting> l) { _ownLighting = l; }

    // Size of what it draws into: its target, or the screen.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // World to view space in GL terms (the view looks down -z), and the projection.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    // A ray from the camera through a point in pixels (origin bottom left).
    Ray ScreenPointToRay(const Vec2& pixels) const;
    // Pixels (origin bottom left) of a world point, and its distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;

    // Draws this camera now (outside the frame loop: screenshots and off-screen pictures).
    void Render();

    // The first enabled, active camera tagged "MainCamera", or null.
    static Camera* main();
    // Every camera in existence, enabled or not.
    static const std::vector<Camera*>& All();

private:
    float _fov = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    bool _orthographic = false;
    float _orthoSize = 5.0f;
    std::uint32_t _cullingMask = LayerMask::kEverything;
    float _depth = 0.0f;
    CameraClearFlags _clear = CameraClearFlags::Skybox;
    Color _background{0.19f, 0.30f, 0.47f, 1.0f};
    RenderTexture* _target = nullptr;
    std::optional<CameraLighting> _ownLighting;
};

}  // namespace tg
