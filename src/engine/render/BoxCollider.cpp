#include "engine/render/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"

namespace tg {
namespace {
std::vector<BoxCollider*>& Registry() {
    // Never destroyed, so objects going away during exit still find it.
    static auto* all = new std::vector<BoxCollider*>;
    return *all;
}
}  // namespace

BoxCollider::BoxCollider() {
    Registry().push_back(this);
}

BoxCollider::BoxCollider(const Vec3& center, const Vec3& size) : _center(center), _size(size) {
    Registry().push_back(this);
}

BoxCollider::~BoxCollider() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<BoxCollider*>& BoxCollider::All() {
    return Registry();
}

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    // Into the box's local space, where it is axis-aligned; distances scale back along the
    // world direction, so measure them on world points.
    Mat4 world = transform()->localToWorldMatrix();
    if (std::abs(glm::determinant(world)) < 1e-12f) return std::nullopt;  // flattened to nothing
    Mat4 inv = glm::inverse(world);
    Vec3 o = Vec3(inv * Vec4(ray.origin, 1));
    Vec3 d = Vec3(inv * Vec4(ray.direction, 0));
    Vec3 lo = _center - glm::abs(_size) * 0.5f, hi = _center + glm::abs(_size) * 0.5f;
    float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
            continue;
        }
        float t0 = (lo[a] - o[a]) / d[a], t1 = (hi[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        tmin = std::max(tmin, t0);
        tmax = std::min(tmax, t1);
        if (tmin > tmax) return std::nullopt;
    }
    // t is in units of the local direction, which is the world direction mapped: the hit
    // point maps back exactly, so the world distance is the distance to that point.
    Vec3 hit = Vec3(world * Vec4(o + d * tmin, 1));
    return glm::length(hit - ray.origin);
}

}  // namespace tg
