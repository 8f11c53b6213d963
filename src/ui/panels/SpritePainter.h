#pragma once
// SpritePainter: the small round and square pictures the screens paint themselves (badges,
// discs, check boxes, rings), each painted into a texture the first time it is drawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

namespace tg::SpritePainter {

// Texture pixels per canvas unit: pictures stay smooth on tall screens.
constexpr float kOversample = 2.0f;

// The texture's side in pixels for `size` canvas units.
inline int PixelsFor(float size) {
    return std::max(4, static_cast<int>(std::lround(size * kOversample)));
}

// A channel value from 0 to 1 as a byte, rounded to nearest; inline, since std::lround is a
// library call and a picture has four of them for each of its pixels.
inline std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Coverage of a pixel whose centre lies `inside` pixels within an edge.
inline float Coverage(float inside) {
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

// Distance from p to the segment a-b.
inline float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// An n x n picture in `color`, painted when first drawn; `shade` gives each pixel's mix towards
// white (first) and its coverage (second), from the pixel's centre relative to the middle, in
// pixels, and the half-size.
template <class Shade>
std::shared_ptr<UiTexture> Paint(int n, const Color& color, Shade shade) {
    return UiTexture::Painted(n, n, [n, color, shade] {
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
    });
}

// A sprite of `size` canvas units showing `texture`.
inline std::shared_ptr<Sprite> SpriteOf(std::shared_ptr<UiTexture> texture, float size) {
    auto sprite = Sprite::Create(std::move(texture));
    if (sprite) sprite->size = {size, size};
    return sprite;
}

}  // namespace tg::SpritePainter
