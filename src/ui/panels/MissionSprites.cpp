#include "ui/panels/MissionSprites.h"

#include <algorithm>
#include <utility>

#include "ui/panels/SpritePainter.h"

namespace tg::MissionSprites {
namespace {

using SpritePainter::Coverage;
using SpritePainter::SegmentDistance;

// Signed distance from p to a rounded square of half-size h and corner radius r (centred at 0).
float RoundedSquare(Vec2 p, float h, float r) {
    const Vec2 q = glm::abs(p) - Vec2(h - r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A square picture of `size` units (see SpritePainter::Paint for `shade`).
template <class Shade>
std::shared_ptr<Sprite> Paint(float size, const Color& color, Shade shade) {
    return SpritePainter::SpriteOf(
        SpritePainter::Paint(SpritePainter::PixelsFor(size), color, std::move(shade)), size);
}

}  // namespace

std::shared_ptr<Sprite> CheckBox(float size, const Color& color, bool ticked) {
    return Paint(size, color, [ticked](Vec2 p, float half) {
        const float d = RoundedSquare(p, half - 1.0f, half * 0.3f);
        const float outline = half * 0.16f;
        if (!ticked) return std::pair{0.0f, std::min(Coverage(-d), Coverage(d + outline))};
        // The tick, in fractions of the half-size, y up.
        const Vec2 q = p / half;
        const float s = std::min(SegmentDistance(q, {-0.48f, 0.02f}, {-0.12f, -0.34f}),
                                 SegmentDistance(q, {-0.12f, -0.34f}, {0.5f, 0.38f})) *
                        half;
        return std::pair{Coverage(half * 0.13f - s), Coverage(-d)};
    });
}

std::shared_ptr<Sprite> Disc(float diameter, const Color& color) {
    return Paint(diameter, color, [](Vec2 p, float half) {
        return std::pair{0.0f, Coverage(half - 0.5f - glm::length(p))};
    });
}

}  // namespace tg::MissionSprites
