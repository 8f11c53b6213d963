/*
 * Keeps a registry of living cameras and converts between world space, clip space and pixels. The
 * view and projection matrices are rebuilt from the transform and settings on each call, and both
 * pixel conversions use the same two matrices. Picture sizes come from the target texture when one
 * is set, so aspect and pixel results change with the target.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace tg {
namespace {
std::vector<Camera*>& Registry() {
    // Never destroyed, so objects going away during exit still find it.
    static auto* all = new std::vector<Camera*>;
    return *all;
}
}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}

Camera* Camera::main() {
    // Registry order is construction order, so the oldest matching camera wins.
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

int Camera::pixelWidth() const {
    return _target ? _target->width() : Screen::width();
}
int Camera::pixelHeight() const {
    return _target ? _target->height() : Screen::height();
}
float Camera::aspect() const {
    // A height of 0 counts as 1, which avoids a division by zero.
    return static_cast<float>(pixelWidth()) / static_cast<float>(std::max(pixelHeight(), 1));
}

Mat4 Camera::worldToCameraMatrix() const {
    // The engine's forward is +z; GL's camera looks down -z, so z flips after the inverse pose.
    Mat4 pose =
        glm::translate(Mat4(1), transform()->position()) * glm::mat4_cast(transform()->rotation());
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(pose);
}

Mat4 Camera::projectionMatrix() const {
    // Both planes are forced into a usable range: near 0.3 with far 0.1 gives far 0.3003.
    float nearPlane = std::max(_near, 1e-4f);
    float farPlane = std::max(_far, nearPlane * 1.001f);
    if (_orthographic) {
        // Half extents: size 5 at aspect 2 shows 20 by 10 units.
        float h = _orthoSize, w = _orthoSize * aspect();
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(std::clamp(_fov, 1.0f, 179.0f)), aspect(), nearPlane,
                            farPlane);
}

Ray Camera::ScreenPointToRay(const Vec2& px) const {
    // Maps 0..size to -1..1: x = 600 of 800 gives 0.5.
    Vec2 ndc{2.0f * px.x / static_cast<float>(pixelWidth()) - 1.0f,
             2.0f * px.y / static_cast<float>(pixelHeight()) - 1.0f};
    Mat4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vec4 n = inv * Vec4(ndc, -1, 1), f = inv * Vec4(ndc, 1, 1);
    // Dividing by w undoes the perspective; the ray therefore starts on the near plane, not at the
    // camera's position.
    Vec3 a = Vec3(n) / n.w, b = Vec3(f) / f.w;
    return {a, glm::normalize(b - a)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    Vec4 view = worldToCameraMatrix() * Vec4(world, 1);
    Vec4 clip = projectionMatrix() * view;
    // In perspective, w is 0 for a point level with the camera. Behind it x and y come out
    // mirrored, so check that the returned z is positive.
    Vec3 ndc = Vec3(clip) / (clip.w != 0 ? clip.w : 1e-6f);
    return {(ndc.x + 1) * 0.5f * static_cast<float>(pixelWidth()),
            (ndc.y + 1) * 0.5f * static_cast<float>(pixelHeight()), -view.z};
}

void Camera::Render() {
    Renderer::RenderCamera(this);
}

}  // namespace tg
