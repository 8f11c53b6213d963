#include "ui/play/HudSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace tg::HudSprites {
namespace {

// Texture pixels per canvas unit.
constexpr float kOversample = 2.0f;

// A channel value from 0 to 1 as a byte, rounded to nearest; inline, since std::lround is a
// library call and a badge has four of them for each of tens of thousands of pixels.
std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Coverage(float inside) {
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

// Distance from p to the segment a-b.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// The pixels of a badge of n x n in `fill`, with the tick or without.
std::vector<std::uint8_t> Paint(int n, const Color& fill, bool tick) {
    const float r = static_cast<float>(n) * 0.5f;
    const float rim = std::max(1.5f, static_cast<float>(n) * 0.06f);
    // The tick, in fractions of the badge, y up.
    const Vec2 t0{0.27f, 0.52f}, t1{0.44f, 0.34f}, t2{0.74f, 0.68f};
    const float stroke = static_cast<float>(n) * 0.055f;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float d = glm::length(p - Vec2(r, r));
            const float disc = Coverage(r - 0.5f - d);
            // White rim outside, the fill inside it.
            float white = Coverage(d - (r - 0.5f - rim));
            if (tick) {
                const Vec2 q = p / static_cast<float>(n);
                const float s = std::min(SegmentDistance(q, t0, t1), SegmentDistance(q, t1, t2)) *
                                static_cast<float>(n);
                white = std::max(white, Coverage(stroke - s));
            }
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(n) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            auto channel = [&](float c) { return Byte(c + (1.0f - c) * white); };
            rgba[i] = channel(fill.r);
            rgba[i + 1] = channel(fill.g);
            rgba[i + 2] = channel(fill.b);
            rgba[i + 3] = Byte(disc * fill.a);
        }
    return rgba;
}

std::shared_ptr<Sprite> Draw(float diameter, const Color& fill, bool tick) {
    const int n = std::max(4, static_cast<int>(std::lround(diameter * kOversample)));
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
        texture = UiTexture::Painted(n, n, [n, fill, tick] { return Paint(n, fill, tick); });
        entry = texture;
    }
    auto sprite = Sprite::Create(std::move(texture));
    if (sprite) sprite->size = {diameter, diameter};
    return sprite;
}

}  // namespace

std::shared_ptr<Sprite> Ring(float diameter, float width, const Color& color) {
    const int n = std::max(4, static_cast<int>(std::lround(diameter * kOversample)));
    auto paint = [n, w = width * kOversample, color] {
        const float r = static_cast<float>(n) * 0.5f;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) *
                                       4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float d = glm::length(p - Vec2(r, r));
                const float cover = std::min(Coverage(r - 0.5f - d), Coverage(d - (r - 0.5f - w)));
                const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(n) +
                                       static_cast<std::size_t>(x)) *
                                      4;
                rgba[i] = Byte(color.r);
                rgba[i + 1] = Byte(color.g);
                rgba[i + 2] = Byte(color.b);
                rgba[i + 3] = Byte(cover * color.a);
            }
        return rgba;
    };
    auto sprite = Sprite::Create(UiTexture::Painted(n, n, std::move(paint)));
    if (sprite) sprite->size = {diameter, diameter};
    return sprite;
}

std::shared_ptr<Sprite> CountBadge(float diameter, const Color& fill) {
    return Draw(diameter, fill, false);
}

std::shared_ptr<Sprite> DoneBadge(float diameter, const Color& fill) {
    return Draw(diameter, fill, true);
}

}  // namespace tg::HudSprites
