/*
 * Builds the balloon as one coloured mesh and puts it on a single object with one material.
 * Heights count from the basket's floor at y = 0, and neighbouring parts overlap a little in
 * height so that no gap opens between them.
 */
#include "content/Balloon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace tg {
namespace {

constexpr Color kCoral{0.96f, 0.45f, 0.33f, 1};
constexpr Color kSand{0.99f, 0.9f, 0.62f, 1};
constexpr Color kTeal{0.22f, 0.62f, 0.66f, 1};
constexpr Color kWicker{0.6f, 0.42f, 0.25f, 1};
constexpr Color kRope{0.42f, 0.33f, 0.24f, 1};

constexpr float kEnvelopeY = 0.95f;
constexpr float kEnvelopeRadius = 0.52f;
constexpr int kSides = 12;

}  // namespace

GameObject* Balloon::Create(Transform* parent) {
    MeshBuilder b;
    // The envelope: a ball over a tapering skirt, in alternating bands.
    const Color bands[] = {kCoral, kSand, kCoral, kSand, kCoral, kSand};
    // `bands` holds one colour for each ring, so the two must change together.
    constexpr int kRings = 6;
    for (int ring = 0; ring < kRings; ++ring) {
        // The angles run from the bottom pole up: ring 0 goes from y = 0.43 with radius 0 to about
        // y = 0.50 with radius 0.26.
        const float a0 = glm::pi<float>() * static_cast<float>(ring) / kRings;
        const float a1 = glm::pi<float>() * static_cast<float>(ring + 1) / kRings;
        const float y0 = kEnvelopeY - std::cos(a0) * kEnvelopeRadius;
        const float y1 = kEnvelopeY - std::cos(a1) * kEnvelopeRadius;
        b.SetColor(bands[ring]);
        b.Cylinder({0, y0, 0}, std::sin(a0) * kEnvelopeRadius, std::sin(a1) * kEnvelopeRadius,
                   y1 - y0, kSides, false, false);
    }
    b.SetColor(kCoral);
    // The skirt runs from 0.3 to 0.45, which is 0.02 above the ball's lowest point.
    b.Cylinder({0, 0.3f, 0}, 0.1f, kEnvelopeRadius * 0.5f,
               kEnvelopeY - kEnvelopeRadius - 0.3f + 0.02f, kSides, false, true);
    // Ropes from the skirt to the basket's corners.
    b.SetColor(kRope);
    for (int i = 0; i < 4; ++i) {
        const float sx = i % 2 ? 1.0f : -1.0f, sz = i / 2 ? 1.0f : -1.0f;
        // Each rope spans 0.12 to 0.32, from just under the basket's rim at 0.14 to just inside
        // the skirt.
        b.Box({sx * 0.1f, 0.22f, sz * 0.1f}, {0.02f, 0.2f, 0.02f});
    }
    // The basket with a gift peeking out.
    b.SetColor(kWicker);
    b.Frustum({0, 0, 0}, {0.2f, 0.2f}, {0.26f, 0.26f}, 0.14f);
    b.SetColor(kTeal);
    // The gift reaches 0.21, so 0.07 of it shows above the rim.
    b.Box({0, 0.17f, 0}, {0.12f, 0.08f, 0.12f}, kSand);

    GameObject* go = GameObject::Create("AdBalloon", parent);
    auto* r = go->AddComponent<MeshRenderer>(
        b.Build("AdBalloon"), Material::Create(ShaderKind::Lit, Color::White(), "AdBalloon"));
    r->SetCastShadows(false);
    r->SetReceiveShadows(false);
    return go;
}

}  // namespace tg
