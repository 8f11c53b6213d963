#pragma once
// Ray: a half line from an origin along a unit direction.
#include "engine/core/Math.h"

namespace tg {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tg
