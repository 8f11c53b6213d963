// The window's shape: the first size on a display, remembered places that no longer fit, and
// window points against drawable pixels on scaled displays.
#include <gtest/gtest.h>

#include "engine/platform/WindowLayout.h"

namespace tg {
namespace {

TEST(WindowLayoutTest, AFirstWindowIsTheLargestPortraitThatFitsNineTenthsOfTheDisplay) {
    const struct {
        WindowRect usable;
        WindowRect expected;
    } cases[] = {
        // A landscape desktop under a top bar: the height decides, centred in the free area.
        {{0, 27, 1920, 1053}, {694, 80, 532, 947}},
        {{0, 0, 1366, 728}, {499, 36, 368, 655}},
        // A 4K display at twice its scale reports half its pixels in points.
        {{0, 0, 1920, 1080}, {687, 54, 546, 972}},
        // A second display to the right of the first keeps its own origin.
        {{1920, 0, 2560, 1440}, {2835, 72, 729, 1296}},
        // A portrait display narrower than the shape: the width decides.
        {{0, 0, 600, 2000}, {30, 520, 540, 960}},
        // Too small a display still gets a window that can be read.
        {{0, 0, 200, 300}, {-20, -10, 240, 320}},
        // No display reported: half the design size.
        {{0, 0, 0, 0}, {0, 0, 375, 667}},
    };
    for (const auto& c : cases) {
        const WindowRect r = WindowLayout::FirstWindow(c.usable);
        EXPECT_EQ(r, c.expected) << "display " << c.usable.w << "x" << c.usable.h << " gives "
                                 << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(WindowLayoutTest, ARememberedWindowIsRefusedWhenItsSizeIsOutOfBoundsOrItIsOnNoDisplay) {
    const std::vector<WindowRect> displays{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const struct {
        WindowRect stored;
        bool usable;
    } cases[] = {
        {{100, 50, 533, 947}, true},
        // On the second display, and hanging off its edges but still partly seen.
        {{2500, 500, 600, 900}, true},
        {{-400, -300, 500, 700}, true},
        // Too small, or a size no display has.
        {{100, 50, 100, 947}, false},
        {{100, 50, 533, 0}, false},
        {{100, 50, 533, 20000}, false},
        // Where an unplugged third display was, or off the top by all but a few points.
        {{3400, 0, 500, 800}, false},
        {{100, -790, 500, 800}, false},
    };
    for (const auto& c : cases) {
        auto why = WindowLayout::Unusable(c.stored, displays);
        EXPECT_EQ(!why.has_value(), c.usable)
            << c.stored.x << "," << c.stored.y << " " << c.stored.w << "x" << c.stored.h << ": "
            << why.value_or("usable");
    }
    EXPECT_TRUE(WindowLayout::Unusable({0, 0, 500, 800}, {}).has_value()) << "no display at all";
}

TEST(WindowLayoutTest, PointerPointsBecomeDrawablePixelsFromTheBottomLeftAtAnyScale) {
    const struct {
        int windowW, windowH, drawableW, drawableH;
        float x, y;
        Vec2 expected;
    } cases[] = {
        {750, 1334, 750, 1334, 0, 0, {0, 1334}},
        {750, 1334, 750, 1334, 375, 1334, {375, 0}},
        // Twice the pixels of the points (a HiDPI display).
        {750, 1334, 1500, 2668, 375, 667, {750, 1334}},
        {750, 1334, 1500, 2668, 10, 20, {20, 2628}},
        // One and a half, with sizes that do not divide evenly.
        {533, 947, 800, 1421, 533, 0, {800, 1421}},
        {533, 947, 800, 1421, 100, 947, {100.0f * 800 / 533, 0}},
    };
    for (const auto& c : cases) {
        const Vec2 p =
            WindowLayout::ToPixels(c.x, c.y, c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_NEAR(p.x, c.expected.x, 1e-3) << c.windowW << " points over " << c.drawableW;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3) << c.windowH << " points over " << c.drawableH;
    }
}

}  // namespace
}  // namespace tg
