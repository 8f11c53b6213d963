/*
 * Finds the nearest box collider along a ray by testing every registered one. The camera overload
 * builds the ray and narrows the mask, then calls the general one.
 */
#include "engine/render/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"

namespace tg {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
    // Unit length makes `distance` count in world units; a zero direction can't be normalised and
    // becomes +z.
    Ray r{ray.origin,
          glm::length(ray.direction) > 0 ? glm::normalize(ray.direction) : Vec3(0, 0, 1)};
    bool any = false;
    float best = maxDistance;
    for (BoxCollider* c : BoxCollider::All()) {
        if (!c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
        if (!(LayerMask::Bit(c->gameObject()->layer()) & layerMask)) continue;
        auto d = c->Intersect(r);
        // `best` starts at the maximum and shrinks with each hit. `hit` is written only on a hit,
        // so a miss leaves it untouched.
        if (!d || *d > best) continue;
        best = *d;
        any = true;
        hit.collider = c;
        hit.gameObject = c->gameObject();
        hit.transform = c->transform();
        hit.distance = *d;
        hit.point = r.GetPoint(*d);
    }
    return any;
}

bool Physics::Raycast(const Camera& camera, const Vec2& screenPoint, RaycastHit& hit,
                      std::uint32_t layerMask) {
    Ray ray = camera.ScreenPointToRay(screenPoint);
    float range = camera.farClipPlane() - camera.nearClipPlane();
    return Raycast(ray, hit, range, layerMask & camera.cullingMask());
}

}  // namespace tg
