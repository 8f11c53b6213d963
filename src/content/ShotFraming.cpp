/*
 * Moves a camera along a fixed viewing direction until everything drawn, apart from the ground,
 * fits a given share of the picture. It gathers the corners of the renderers' bounds, then
 * alternates between searching for the distance and re-centring the aim.
 */
#include "content/ShotFraming.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace tg {

void ShotFraming::FrameAll(Camera* cam, Vec2 reach) {
    std::vector<Vec3> points;
    for (MeshRenderer* r : MeshRenderer::All()) {
        // The ground would otherwise dominate the bounds; inactive objects, such as lights
        // switched off by day, do not count.
        if (!r->isActiveAndEnabled() || r->gameObject()->name() == "Ground") continue;
        Bounds b = r->worldBounds();
        if (b.empty) continue;
        // The bits of i pick min or max per axis: 5 is max x, min y, max z.
        for (int i = 0; i < 8; ++i)
            points.push_back({(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                              (i & 4) ? b.max.z : b.min.z});
    }
    if (points.empty()) return;
    Bounds all;
    for (const Vec3& p : points) all.Encapsulate(p);
    const Vec3 back =
        glm::normalize(Vec3(0, std::sin(glm::radians(40.0f)), -std::cos(glm::radians(40.0f))));
    Vec3 target = all.center();
    auto extent = [&](float d, Vec2& lo, Vec2& hi) {
        cam->transform()->SetPosition(target + back * d);
        cam->transform()->LookAt(target);
        lo = Vec2(1e9f);
        hi = Vec2(-1e9f);
        for (const Vec3& p : points) {
            Vec3 s = cam->WorldToScreenPoint(p);
            Vec2 ndc{2 * s.x / cam->pixelWidth() - 1, 2 * s.y / cam->pixelHeight() - 1};
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    };
    float d = 10;
    // Shifting the aim changes the perspective and so the fitting distance, hence several rounds.
    for (int round = 0; round < 3; ++round) {
        // If even 200 is too near, farD is never lowered and d ends at 200.
        float nearD = 1, farD = 200;
        for (int i = 0; i < 40; ++i) {
            d = (nearD + farD) / 2;
            Vec2 lo, hi;
            extent(d, lo, hi);
            bool fits = lo.x > -reach.x && lo.y > -reach.y && hi.x < reach.x && hi.y < reach.y;
            (fits ? farD : nearD) = d;
        }
        d = farD;
        Vec2 lo, hi;
        extent(d, lo, hi);
        // Shift the aim so the picture's content sits in the middle.
        float halfH = d * std::tan(glm::radians(cam->fieldOfView() / 2));
        float halfW = halfH * cam->aspect();
        target += cam->transform()->up() * ((lo.y + hi.y) / 2 * halfH) +
                  cam->transform()->right() * ((lo.x + hi.x) / 2 * halfW);
    }
    // Called for its side effect: it places the camera on the last shifted target.
    Vec2 lo, hi;
    extent(d, lo, hi);
}

}  // namespace tg
