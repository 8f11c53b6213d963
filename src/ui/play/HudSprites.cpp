#include "ui/play/HudSprites.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>

#include "ui/panels/SpritePainter.h"

namespace tg::HudSprites {
namespace {

using SpritePainter::Byte;
using SpritePainter::Coverage;
using SpritePainter::SegmentDistance;

// A badge of n x n pixels in `fill`, with a thin white rim, with the tick or without.
std::shared_ptr<UiTexture> Paint(int n, const Color& fill, bool tick) {
    const float size = static_cast<float>(n);
    const float rim = std::max(1.5f, size * 0.06f);
    const float stroke = size * 0.055f;
    return SpritePainter::Paint(n, fill, [size, rim, stroke, tick](Vec2 p, float r) {
        const float d = glm::length(p);
        const float disc = Coverage(r - 0.5f - d);
        // White rim outside, the fill inside it.
        float white = Coverage(d - (r - 0.5f - rim));
        if (tick) {
            // The tick, in fractions of the badge from its corner, y up.
            const Vec2 t0{0.27f, 0.52f}, t1{0.44f, 0.34f}, t2{0.74f, 0.68f};
            const Vec2 q = (p + Vec2(r)) / size;
            const float s = std::min(SegmentDistance(q, t0, t1), SegmentDistance(q, t1, t2)) * size;
            white = std::max(white, Coverage(stroke - s));
        }
        return std::pair{white, disc};
    });
}

std::shared_ptr<Sprite> Draw(float diameter, const Color& fill, bool tick) {
    const int n = SpritePainter::PixelsFor(diameter);
    // Screens show the same badge many times over (every card has the three tier badges):
    // one texture serves them all while any of them lives.
    using Key = std::tuple<int, std::uint32_t, bool>;
    static std::map<Key, std::weak_ptr<UiTexture>> painted;
    const std::uint32_t rgba = static_cast<std::uint32_t>(Byte(fill.r)) << 24 |
                               static_cast<std::uint32_t>(Byte(fill.g)) << 16 |
                               static_cast<std::uint32_t>(Byte(fill.b)) << 8 | Byte(fill.a);
    std::weak_ptr<UiTexture>& entry = painted[Key{n, rgba, tick}];
    std::shared_ptr<UiTexture> texture = entry.lock();
    if (!texture) {
        texture = Paint(n, fill, tick);
        entry = texture;
    }
    return SpritePainter::SpriteOf(std::move(texture), diameter);
}

}  // namespace

std::shared_ptr<Sprite> Ring(float diameter, float width, const Color& color) {
    const float w = width * SpritePainter::kOversample;
    auto ring = [w](Vec2 p, float r) {
        const float d = glm::length(p);
        return std::pair{0.0f, std::min(Coverage(r - 0.5f - d), Coverage(d - (r - 0.5f - w)))};
    };
    return SpritePainter::SpriteOf(
        SpritePainter::Paint(SpritePainter::PixelsFor(diameter), color, ring), diameter);
}

std::shared_ptr<Sprite> CountBadge(float diameter, const Color& fill) {
    return Draw(diameter, fill, false);
}

std::shared_ptr<Sprite> DoneBadge(float diameter, const Color& fill) {
    return Draw(diameter, fill, true);
}

}  // namespace tg::HudSprites
