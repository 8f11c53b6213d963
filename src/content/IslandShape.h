#pragma once
// IslandShape: the solid of an island: a flat top of ground over a layer of earth and a
// rocky body narrowing downwards, built from stacked, slightly turned prisms.
#include "engine/core/Math.h"
#include "engine/render/MeshBuilder.h"

namespace tg {

class IslandShape {
public:
    // A floating island: top face at y = 0, `halfWidth` across each way, a rock body hanging
    // `depth` below it.
    static void Floating(MeshBuilder& b, float halfWidth, const Color& ground, const Color& earth,
                         unsigned seed, float depth);
    // An island standing in the sea: a beach ring at the waterline and a grassy or sandy top
    // `height` above the water (y = 0), `radius` across.
    static void Shore(MeshBuilder& b, float radius, float height, const Color& ground,
                      const Color& beach, unsigned seed);
    // A low-poly boulder.
    static void Rock(MeshBuilder& b, const Vec3& at, float size, const Color& color, unsigned seed);
};

}  // namespace tg
