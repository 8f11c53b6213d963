#pragma once
// Physics: ray casts against box colliders. Only colliders that are enabled, on active
// objects and on a layer in the mask take part; the nearest hit wins.
#include <cstdint>
#include <limits>

#include "engine/core/Math.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Ray.h"

namespace tg {

class BoxCollider;
class Camera;
class GameObject;
class Transform;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec3 point{0};
    float distance = 0;
};

class Physics {
public:
    static bool Raycast(const Ray& ray, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
    // Through a screen point (pixels, origin bottom left) of a camera. Only the layers the
    // camera draws are hit, further limited by `layerMask`.
    static bool Raycast(const Camera& camera, const Vec2& screenPoint, RaycastHit& hit,
                        std::uint32_t layerMask = LayerMask::kDefaultRaycastLayers);
};

}  // namespace tg
