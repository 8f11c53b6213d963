#pragma once
// BoxCollider: a box in its object's local space that ray casts can hit. It turns and scales
// with the object.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace tg {

class BoxCollider : public Component {
public:
    BoxCollider();
    BoxCollider(const Vec3& center, const Vec3& size);
    ~BoxCollider() override;

    const Vec3& center() const { return _center; }
    void SetCenter(const Vec3& c) { _center = c; }
    const Vec3& size() const { return _size; }
    void SetSize(const Vec3& s) { _size = s; }

    // Distance along the ray to where it enters the box (0 when it starts inside), or nullopt.
    std::optional<float> Intersect(const Ray& ray) const;

    static const std::vector<BoxCollider*>& All();

private:
    Vec3 _center{0};
    Vec3 _size{1};
};

}  // namespace tg
