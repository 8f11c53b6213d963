/*
 * Registers each light for its whole lifetime and picks the main one from that registry on every
 * call, so changes in intensity or enabling count at once.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace tg {
namespace {
std::vector<Light*>& Registry() {
    // Never destroyed, so objects going away during exit still find it.
    static auto* all = new std::vector<Light*>;
    return *all;
}
}  // namespace

Light::Light() {
    Registry().push_back(this);
}

Light::~Light() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<Light*>& Light::All() {
    return Registry();
}

Vec3 Light::direction() const {
    return glm::normalize(transform()->forward());
}

Light* Light::Main() {
    Light* best = nullptr;
    // The strict comparison keeps the earliest constructed light on a tie.
    for (Light* l : Registry())
        if (l->isActiveAndEnabled() && (!best || l->_intensity > best->_intensity)) best = l;
    return best;
}

}  // namespace tg
