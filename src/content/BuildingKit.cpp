/*
 * Writes building parts into two meshes at once: the solid shapes into `body` and the glowing ones
 * into `lights`, set slightly in front of, around or below their daylight twin so that they show
 * once the lights are on. WindowGrid works out where the panes go and which are lit, and Pane
 * draws each one. Plants and lanterns scale with the one height or size they are given. The
 * methods set the colours they need and leave the last one on the builder.
 */
#include "content/BuildingKit.h"

#include <algorithm>
#include <cmath>

#include "content/Palette.h"

namespace tg {
namespace {

constexpr float kPi = 3.14159265f;
const Vec3 kUp{0, 1, 0};

}  // namespace

void BuildingKit::Pane(const Vec3& center, const Vec3& outward, const Vec2& size,
                       const Color& glass, bool lit) {
    // `outward` must be horizontal: straight up or down, the cross product is zero and the pane
    // has no width. For the front wall it gives +x. The glass floats 0.004 off the wall and its
    // glow 0.008, since faces in one plane would flicker.
    Vec3 right = glm::cross(outward, kUp);
    body.SetColor(glass);
    body.Panel(center + outward * 0.004f, right, kUp, size);
    if (lit) {
        lights.SetColor(palette::kNightWindow);
        lights.Panel(center + outward * 0.008f, right, kUp, size * 0.92f);
    }
}

void BuildingKit::WindowGrid(const Vec3& center, const Vec3& size, int rows, int cols,
                             const Vec2& pane, const Color& glass, int sides, float litShare) {
    struct Side {
        int bit;
        Vec3 normal;
        float half;   // distance from the centre to the wall
        float width;  // the wall's width
    };
    const Side all[] = {{kFront, {0, 0, -1}, size.z / 2, size.x},
                        {kBack, {0, 0, 1}, size.z / 2, size.x},
                        {kLeft, {-1, 0, 0}, size.x / 2, size.z},
                        {kRight, {1, 0, 0}, size.x / 2, size.z}};
    for (const Side& s : all) {
        if (!(sides & s.bit)) continue;
        // Keeps the spacing of the front wall: with a box 2 wide and 1 deep and cols = 4, front
        // and back get 4 panes and the sides 4 * 1 / 2 = 2. There is at least one, and 1e-3
        // prevents a division by zero.
        int n =
            std::max(1, static_cast<int>(std::lround(cols * s.width / std::max(size.x, 1e-3f))));
        Vec3 right = glm::cross(s.normal, kUp);
        for (int r = 0; r < rows; ++r) {
            float y = center.y - size.y / 2 + (r + 0.5f) * size.y / rows;
            for (int c = 0; c < n; ++c) {
                float x = -s.width / 2 + (c + 0.5f) * s.width / n;
                Vec3 p = Vec3(center.x, y, center.z) + s.normal * s.half + right * x;
                // A fixed scatter, so the same building always lights the same windows.
                bool lit = ((_paneCount * 37 + 11) % 100) < static_cast<int>(litShare * 100);
                // Dark panes count too, and the count runs on across calls, so changing one grid
                // shifts the pattern of later ones. At a share of 0.75 the first four panes give
                // 11, 48, 85 and 22, so the third stays dark; 100 panes in a row light exactly 75.
                ++_paneCount;
                Pane(p, s.normal, pane, glass, lit);
            }
        }
    }
}

void BuildingKit::Door(const Vec3& base, const Vec3& outward, const Vec2& size, const Color& color,
                       bool lit) {
    Vec3 right = glm::cross(outward, kUp);
    Vec3 c = base + kUp * (size.y / 2);
    body.SetColor(color);
    body.Panel(c + outward * 0.004f, right, kUp, size);
    if (lit) {
        lights.SetColor(palette::kNightWindow);
        // The glow covers the door from 0.3 to 0.9 of its height.
        lights.Panel(c + outward * 0.008f + kUp * (size.y * 0.1f), right, kUp,
                     {size.x * 0.7f, size.y * 0.6f});
    }
}

void BuildingKit::Parapet(const Vec3& top, float w, float d, float h, float t, const Color& c) {
    body.SetColor(c);
    float y = top.y + h / 2;
    body.Box({top.x, y, top.z - d / 2 + t / 2}, {w, h, t});
    body.Box({top.x, y, top.z + d / 2 - t / 2}, {w, h, t});
    // Shorter by both thicknesses, so the side walls fit between the other two without overlapping
    // at the corners.
    body.Box({top.x - w / 2 + t / 2, y, top.z}, {t, h, d - 2 * t});
    body.Box({top.x + w / 2 - t / 2, y, top.z}, {t, h, d - 2 * t});
}

void BuildingKit::Palm(const Vec3& base, float h) {
    body.SetColor(palette::kTrunk);
    // A trunk of a few segments bending a little towards +x.
    Vec3 p = base;
    const int segments = 4;
    for (int i = 0; i < segments; ++i) {
        float r0 = 0.022f * h * (1.0f - 0.12f * i), r1 = 0.022f * h * (1.0f - 0.12f * (i + 1));
        // The sideways step grows with each segment, which curves the trunk; its top ends 0.0875 *
        // h off the base, at height h.
        Vec3 next = p + Vec3(0.035f * h * (i + 1) / segments, h / segments, 0);
        body.Push();
        body.Translate(p);
        Vec3 d = next - p;
        body.RotateZ(-glm::degrees(std::atan2(d.x, d.y)));
        // Each segment's upper radius equals the next one's lower radius, and the extra 2% of
        // length covers the joint where the trunk bends.
        body.Cylinder({0, 0, 0}, r0 * 2.4f, r1 * 2.4f, glm::length(d) * 1.02f, 5);
        body.Pop();
        p = next;
    }
    body.SetColor(palette::egypt::kPalm);
    const int leaves = 7;
    float len = 0.42f * h;
    for (int i = 0; i < leaves; ++i) {
        float a = 2 * kPi * i / leaves + 0.3f;
        Vec3 dir{std::cos(a), 0, std::sin(a)};
        Vec3 side = glm::cross(dir, kUp) * (0.07f * h);
        // The middle rises and the tip drops below the crown, so the leaf arches. Its two
        // triangles share the edge from `p` to `tip` and are wound alike, so both halves face the
        // same way.
        Vec3 mid = p + dir * (len * 0.5f) + kUp * (len * 0.12f);
        Vec3 tip = p + dir * len - kUp * (len * 0.38f);
        body.Triangle(p, mid + side, tip);
        body.Triangle(p, tip, mid - side);
    }
    body.SetColor(palette::kTrunk);
    body.Sphere(p - kUp * 0.02f * h, 0.035f * h, 5, 3);
}

void BuildingKit::Tree(const Vec3& base, float h, const Color& leaves) {
    body.SetColor(palette::kTrunk);
    body.Cylinder(base, 0.03f * h, 0.025f * h, 0.45f * h, 5);
    body.SetColor(leaves);
    body.Sphere(base + Vec3(0, 0.55f * h, 0), 0.26f * h, 7, 4);
    // The upper ball ends at 0.82 * h + 0.18 * h, so `h` is the height of the whole tree.
    body.Sphere(base + Vec3(0.06f * h, 0.82f * h, -0.03f * h), 0.18f * h, 6, 4);
}

void BuildingKit::Conifer(const Vec3& base, float h, const Color& leaves) {
    body.SetColor(palette::kTrunk);
    body.Cylinder(base, 0.03f * h, 0.03f * h, 0.2f * h, 5);
    body.SetColor(leaves);
    body.Cylinder(base + Vec3(0, 0.15f * h, 0), 0.22f * h, 0, 0.5f * h, 7);
    body.Cylinder(base + Vec3(0, 0.42f * h, 0), 0.16f * h, 0, 0.58f * h, 7);
}

void BuildingKit::Lantern(const Vec3& c, float s, const Color& color) {
    body.SetColor(palette::china::kGold);
    body.Cylinder(c + Vec3(0, s * 0.45f, 0), s * 0.2f, s * 0.2f, s * 0.12f, 6);
    body.Cylinder(c - Vec3(0, s * 0.57f, 0), s * 0.2f, s * 0.2f, s * 0.12f, 6);
    body.SetColor(color);
    body.Sphere(c, s * 0.5f, 6, 4);
    lights.SetColor({1.0f, 0.55f, 0.35f, 1});
    // Slightly larger than the daylight ball of radius 0.5 * s, so the glow encloses it.
    lights.Sphere(c, s * 0.53f, 6, 4);
}

void BuildingKit::LampPost(const Vec3& base, float h) {
    body.SetColor(palette::usa::kSteelDark);
    body.Cylinder(base, 0.012f, 0.01f, h, 5);
    body.Box(base + Vec3(0, h, 0), {0.05f, 0.03f, 0.05f});
    lights.SetColor(palette::kNightWindow);
    // The head's underside is at h - 0.015 and the lamp reaches down to h - 0.0325, so its glow
    // shows below the head.
    lights.Box(base + Vec3(0, h - 0.02f, 0), {0.045f, 0.025f, 0.045f});
}

}  // namespace tg
