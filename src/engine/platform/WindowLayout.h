#pragma once
// WindowLayout: the sums behind the game window's shape, apart from SDL so they can be checked
// on any machine: the size a first window opens at, whether a remembered place still fits the
// displays, and how window points map to drawable pixels on a scaled (HiDPI) display.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tg {

// A rectangle in the desktop's window coordinates (points; origin top left, y down).
struct WindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const WindowRect&) const = default;
};

class WindowLayout {
public:
    // The shape the interface is laid out for: 750 x 1334, a portrait phone.
    static constexpr int kDesignWidth = 750;
    static constexpr int kDesignHeight = 1334;
    // A first window takes this share of the usable display height (or width, if narrower).
    static constexpr float kDisplayShare = 0.9f;
    // Smaller than this the buttons cannot be read; the window never opens or stays smaller.
    static constexpr int kMinWidth = 240;
    static constexpr int kMinHeight = 320;
    // Larger than this is no display we know of: a stored value this big is damage.
    static constexpr int kMaxSide = 16384;

    // The largest window of the design shape within kDisplayShare of `usable` (one display's
    // area without panels and docks), never below the minimum size. An empty `usable` (no
    // display reported) gives half the design size.
    static WindowRect FirstWindow(const WindowRect& usable);

    // Why a remembered window cannot be used on these displays, or nullopt when it can: a size
    // out of bounds, or no part of a sensible size on any display (one unplugged since).
    static std::optional<std::string> Unusable(const WindowRect& stored,
                                               const std::vector<WindowRect>& displays);

    // A pointer position in window points (origin top left) as drawable pixels with the origin
    // at the bottom left; the drawable may be larger than the window on a scaled display.
    static Vec2 ToPixels(float x, float y, int windowW, int windowH, int drawableW, int drawableH);
};

}  // namespace tg
