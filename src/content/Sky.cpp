/*
 * Builds the sky as an unlit dome with two children, a sun ball and one mesh of clouds, so moving
 * the dome moves them all. Create is the entry point; it takes the dome and cloud meshes from two
 * local helpers and builds the sun itself. Distances from the dome's centre decide what covers
 * what: clouds reach out to about 290 at most, the sun to 382, and the dome stands at 400.
 */
#include "content/Sky.h"

#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace tg {
namespace {

constexpr float kPi = 3.14159265f;
const Color kZenith{0.30f, 0.54f, 0.86f, 1};
const Color kHorizon{0.80f, 0.90f, 0.97f, 1};
const Color kNadir{0.56f, 0.72f, 0.86f, 1};

std::shared_ptr<Mesh> DomeMesh() {
    // Rings from straight below to the zenith, each vertex coloured by its height, so the
    // gradient comes from the vertex colours and the dome can stay unlit. Below the horizon
    // it fades to a deeper blue: the board is seen from high up, against the lower sky.
    const int sides = 24, rings = 12;
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    auto ringPoint = [&](int ring, int i) {
        // Ring 0 is straight down, ring 6 the horizon and ring 12 straight up.
        float phi = -kPi / 2 + kPi * static_cast<float>(ring) / rings;
        float a = 2 * kPi * static_cast<float>(i) / sides;
        return Vec3(std::cos(phi) * std::cos(a), std::sin(phi), std::cos(phi) * std::sin(a)) *
               Sky::kRadius;
    };
    auto colorAt = [&](const Vec3& p) {
        float t = std::clamp(p.y / Sky::kRadius, -1.0f, 1.0f);
        // The branch keeps the base of pow from going negative. Powers below 1 make the colour
        // change fastest near the horizon: at t = -0.25, 0.25^0.5 = 0.5 is already halfway to the
        // nadir colour.
        Color c = t >= 0 ? Lerp(kHorizon, kZenith, std::pow(t, 0.6f))
                         : Lerp(kHorizon, kNadir, std::pow(-t, 0.5f));
        return Vec4(c.r, c.g, c.b, 1);
    };
    for (int ring = 0; ring < rings; ++ring)
        for (int i = 0; i < sides; ++i) {
            Vec3 q[4] = {ringPoint(ring, i), ringPoint(ring, i + 1), ringPoint(ring + 1, i + 1),
                         ringPoint(ring + 1, i)};
            auto base = static_cast<std::uint32_t>(v.size());
            // Normals point inward, towards the viewer, and the corner order turns the triangles
            // the same way. At the poles two corners meet, so one triangle of each quad has no
            // area.
            for (const Vec3& p : q) v.push_back({p, -glm::normalize(p), colorAt(p)});
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    auto mesh = std::make_shared<Mesh>("Sky");
    mesh->SetGeometry(std::move(v), std::move(idx));
    return mesh;
}

std::shared_ptr<Mesh> CloudMesh() {
    MeshBuilder b;
    // The fixed seed repeats the same clouds on each call. The braces below draw the random
    // numbers from left to right, an order that parentheses would not promise.
    std::minstd_rand rng(7);
    std::uniform_real_distribution<float> u(0, 1);
    for (int c = 0; c < 9; ++c) {
        float a = 2 * kPi * c / 9 + u(rng) * 0.4f;
        float r = 120 + u(rng) * 120;
        Vec3 at{std::cos(a) * r, 40 + u(rng) * 45, std::sin(a) * r};
        b.SetColor({1, 1, 1, 1});
        for (int puff = 0; puff < 4; ++puff) {
            Vec3 off{(puff - 1.5f) * 9 + u(rng) * 4, u(rng) * 4, u(rng) * 6};
            b.Sphere(at + off, 7 + u(rng) * 5, 7, 4);
        }
    }
    return b.Build("Clouds");
}

}  // namespace

GameObject* Sky::Create(Transform* parent) {
    GameObject* sky = GameObject::Create("Sky", parent);
    auto* r = sky->AddComponent<MeshRenderer>(
        DomeMesh(), Material::Create(ShaderKind::Unlit, Color::White(), "Sky"));
    r->SetCastShadows(false);
    r->SetReceiveShadows(false);
    MeshBuilder sun;
    sun.SetColor({1.0f, 0.97f, 0.85f, 1});
    sun.Sphere(Vec3(-0.45f, 0.5f, 0.74f) * (kRadius * 0.92f), 14, 12, 6);
    GameObject* sunObj = GameObject::Create("Sun", sky->transform());
    sunObj
        ->AddComponent<MeshRenderer>(sun.Build("SunDisc"),
                                     Material::Create(ShaderKind::Unlit, Color::White(), "Sun"))
        ->SetCastShadows(false);
    GameObject* clouds = GameObject::Create("Clouds", sky->transform());
    auto* cr = clouds->AddComponent<MeshRenderer>(
        CloudMesh(), Material::Create(ShaderKind::Lit, Color::White(), "Clouds"));
    cr->SetCastShadows(false);
    cr->SetReceiveShadows(false);
    return sky;
}

}  // namespace tg
