#include "engine/core/Math.h"

#include <cmath>

namespace tg {

Quat EulerToQuat(const Vec3& d) {
    Vec3 r = glm::radians(d);
    Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0.0f;
    return a;
}

Vec3 QuatToEuler(const Quat& q) {
    // Rotation matrix of R = Ry * Rx * Rz; m[col][row] in glm.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];  // row 1, col 2
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

}  // namespace tg
