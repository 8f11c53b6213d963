/*
 * Appends island solids to a caller's MeshBuilder, stacking simple prisms whose heights and radii
 * are chosen so that neighbouring layers meet. Floating and Shore both finish by scattering
 * boulders through Rock. Variation comes from generators seeded by the caller, so adding or
 * reordering a draw reshapes the pieces after it.
 */
#include "content/IslandShape.h"

#include <cmath>
#include <random>

namespace tg {
namespace {
constexpr float kPi = 3.14159265f;
const Color kRock{0.52f, 0.46f, 0.42f, 1};
const Color kRockDark{0.40f, 0.36f, 0.34f, 1};
}  // namespace

void IslandShape::Floating(MeshBuilder& b, float hw, const Color& ground, const Color& earth,
                           unsigned seed, float depth) {
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    // The top: a bevelled slab of ground, then a band of earth.
    b.SetColor(ground);
    b.Box({0, -0.08f, 0}, {hw * 2, 0.16f, hw * 2});
    b.SetColor(earth);
    // Starts at -0.42 and rises 0.26 to -0.16, exactly the underside of the ground slab.
    b.Frustum({0, -0.42f, 0}, {hw * 1.96f, hw * 1.96f}, {hw * 2, hw * 2}, 0.26f);
    // Rock tiers, each narrower and turned a little, down to a point.
    const int tiers = 4;
    float top = -0.42f;
    float r = hw * 1.38f;
    for (int i = 0; i < tiers; ++i) {
        // Each tier is 80 to 120% of an equal share: with depth 4, between 0.8 and 1.2 high.
        float h = depth / tiers * (0.8f + 0.4f * u(rng));
        float r1 = i == tiers - 1 ? 0.0f : r * (0.62f + 0.08f * u(rng));
        b.SetColor(i % 2 ? kRockDark : kRock);
        b.Push();
        b.Translate({0, top, 0});
        b.RotateY(u(rng) * 40.0f);
        // Mirrored in y, so the cylinder hangs from top with its wide end r uppermost.
        b.Scale({1, -1, 1});
        b.Cylinder({0, 0, 0}, r, r1, h, 7, false, false, 45.0f * i);
        b.Pop();
        top -= h;
        r = r1;
    }
    // Boulders hanging on the sides.
    for (int i = 0; i < 6; ++i) {
        // Steps of 60 degrees plus at most 1 radian (57.3 degrees), so no boulder overtakes the
        // next one's slot.
        float a = 2 * kPi * i / 6 + u(rng);
        Rock(b, {std::cos(a) * hw * 1.05f, -0.6f - u(rng) * depth * 0.3f, std::sin(a) * hw * 1.05f},
             0.35f + u(rng) * 0.3f, kRock, seed + 17u * i);
    }
}

void IslandShape::Shore(MeshBuilder& b, float radius, float height, const Color& ground,
                        const Color& beach, unsigned seed) {
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    const int sides = 14;
    // Under water the island widens into a pale shelf, so the coast reads from above.
    b.SetColor({0.45f, 0.76f, 0.82f, 1});
    b.Cylinder({0, -0.4f, 0}, radius * 1.25f, radius * 1.18f, 0.37f, sides, true, false, 5);
    b.SetColor(beach);
    b.Cylinder({0, -0.05f, 0}, radius * 1.1f, radius * 1.0f, 0.12f + height * 0.25f, sides, true,
               false, 5);
    b.SetColor(ground);
    // Starts where the beach ends, at 0.07 + height / 4. The extra half step of 360 / 14 sets its
    // corners over the middles of the beach's sides.
    b.Cylinder({0, 0.07f + height * 0.25f, 0}, radius * 0.96f, radius * 0.9f, height * 0.75f, sides,
               true, false, 5 + 360.0f / sides / 2);
    for (int i = 0; i < 5; ++i) {
        float a = 2 * kPi * u(rng);
        Rock(b, {std::cos(a) * radius * 1.02f, 0.05f, std::sin(a) * radius * 1.02f},
             0.25f + 0.2f * u(rng), kRock, seed + 31u * i);
    }
}

void IslandShape::Rock(MeshBuilder& b, const Vec3& at, float size, const Color& color,
                       unsigned seed) {
    // A generator of its own keeps the draws here from shifting the caller's sequence.
    std::minstd_rand rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    b.SetColor(color);
    b.Push();
    b.Translate(at);
    b.RotateY(u(rng) * 360.0f);
    b.Scale({size * (0.8f + 0.4f * u(rng)), size * (0.6f + 0.3f * u(rng)), size});
    b.Sphere({0, 0, 0}, 0.5f, 5, 3);
    b.Pop();
}

}  // namespace tg
