/*
 * Turns its object a little every frame, scaled by the frame time.
 */
#include "world/EarthSpinScript.h"

#include "engine/core/Time.h"

namespace tg {

void EarthSpinScript::Update() {
    const Quat spin = EulerToQuat(Vec3(0, speed * Time::deltaTime(), 0));
    // Multiplying on the left applies the turn about the world's axis, even for a tilted object.
    transform()->SetRotation(spin * transform()->rotation());
}

}  // namespace tg
