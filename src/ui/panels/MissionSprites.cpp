#include "ui/panels/MissionSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace tg::MissionSprites {
namespace {

// Texture pixels per canvas unit.
constexpr float kOversample = 2.0f;

float Coverage(float inside) {
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

// Signed distance from p to a rounded square of half-size h and corner radius r (centred at 0).
float RoundedSquare(Vec2 p, float h, float r) {
    const Vec2 q = glm::abs(p) - Vec2(h - r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// A channel value from 0 to 1 as a byte, rounded to nearest (inline: a picture has four for
// each of its pixels).
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// A square picture of `size` units, painted when first drawn; `shade` gives each pixel's colour
// mix of white (first) and coverage (second), from its centre in pixels relative to the middle.
template <class Shade>
std::shared_ptr<Sprite> Paint(float size, const Color& color, Shade shade) {
    const int n = std::max(4, static_cast<int>(std::lround(size * kOversample)));
    auto paint = [n, color, shade] {
        const float half = static_cast<float>(n) * 0.5f;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) *
                                       4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f - half,
                             static_cast<float>(y) + 0.5f - half};
                const auto [white, cover] = shade(p, half);
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(n) +
                                       static_cast<std::size_t>(x)) *
                                      4;
                auto channel = [&](float c) { return Byte(c + (1.0f - c) * white); };
                rgba[i] = channel(color.r);
                rgba[i + 1] = channel(color.g);
                rgba[i + 2] = channel(color.b);
                rgba[i + 3] = Byte(cover * color.a);
            }
        return rgba;
    };
    auto sprite = Sprite::Create(UiTexture::Painted(n, n, std::move(paint)));
    if (sprite) sprite->size = {size, size};
    return sprite;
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
