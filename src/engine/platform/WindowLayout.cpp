/*
 * Works on plain numbers with no shared state: FirstWindow picks a centred opening rectangle,
 * Unusable judges a stored one, and ToPixels converts pointer positions.
 */
#include "engine/platform/WindowLayout.h"

#include <algorithm>
#include <cmath>

namespace tg {
namespace {

// How much of a remembered window must lie on some display for it to be reachable.
constexpr int kMinVisible = 64;

// Length shared by two spans on one axis, 0 when they are apart or just touch.
int Overlap(int a0, int aLength, int b0, int bLength) {
    return std::max(0, std::min(a0 + aLength, b0 + bLength) - std::max(a0, b0));
}

}  // namespace

WindowRect WindowLayout::FirstWindow(const WindowRect& usable) {
    if (usable.w <= 0 || usable.h <= 0) return {0, 0, kDesignWidth / 2, kDesignHeight / 2};
    const float aspect = static_cast<float>(kDesignWidth) / static_cast<float>(kDesignHeight);
    // On a usable area of 1920x1055, h is 949 and w 534, placed 693 and 53 in from its corner.
    float h = std::floor(static_cast<float>(usable.h) * kDisplayShare);
    float w = std::round(h * aspect);
    const float maxW = std::floor(static_cast<float>(usable.w) * kDisplayShare);
    if (w > maxW) {
        w = maxW;
        h = std::round(w / aspect);
    }
    WindowRect r;
    // The minimum is applied last, so on a tiny display it may change the shape and reach past the
    // edges.
    r.w = std::max(kMinWidth, static_cast<int>(w));
    r.h = std::max(kMinHeight, static_cast<int>(h));
    r.x = usable.x + (usable.w - r.w) / 2;
    r.y = usable.y + (usable.h - r.h) / 2;
    return r;
}

std::optional<std::string> WindowLayout::Unusable(const WindowRect& stored,
                                                  const std::vector<WindowRect>& displays) {
    if (stored.w < kMinWidth || stored.h < kMinHeight || stored.w > kMaxSide || stored.h > kMaxSide)
        return "size " + std::to_string(stored.w) + "x" + std::to_string(stored.h) +
               " is out of bounds";
    // Both axes must pass on the same display: a window at x 1900 overlaps a display spanning 0 to
    // 1920 by at most 20, too little.
    for (const WindowRect& d : displays)
        if (Overlap(stored.x, stored.w, d.x, d.w) >= kMinVisible &&
            Overlap(stored.y, stored.h, d.y, d.h) >= kMinVisible)
            return std::nullopt;
    return "place " + std::to_string(stored.x) + "," + std::to_string(stored.y) +
           " is on no display";
}

Vec2 WindowLayout::ToPixels(float x, float y, int windowW, int windowH, int drawableW,
                            int drawableH) {
    const float sx = static_cast<float>(drawableW) / static_cast<float>(std::max(1, windowW));
    const float sy = static_cast<float>(drawableH) / static_cast<float>(std::max(1, windowH));
    // Flips y: with a 1334-point window on 2668 pixels, y 100 becomes 2468.
    return {x * sx, static_cast<float>(drawableH) - y * sy};
}

}  // namespace tg
