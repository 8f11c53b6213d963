/*
 * Builds the Egyptian buildings from boxes, frustums and cylinders, with y up, the ground at 0 and
 * the front facing -z. Build looks up one TierN function, which places its parts by fixed
 * coordinates, using Block, Column, Obelisk, Pylon and Colossus for the repeated pieces. Solid
 * parts go into k.body, and windows, flames and glowing tips into k.lights. The two builders keep
 * separate current colours, and a colour or a pushed transform stays in force until it is changed
 * or popped.
 */
#include "content/EgyptBuildings.h"

#include "content/BuildingKit.h"
#include "content/Palette.h"

namespace tg {
namespace {

using namespace palette::egypt;
using palette::kNightWindow;
using palette::kWindowDark;

// Outward wall directions for Door and Pane: front, back, left and right.
const Vec3 kF{0, 0, -1}, kB{0, 0, 1}, kL{-1, 0, 0}, kR{1, 0, 0};

// A flat-roofed block standing on the ground: walls, a lighter roof, a rim.
void Block(BuildingKit& k, const Vec3& base, const Vec3& size, const Color& wall, const Color& roof,
           float rim = 0.025f) {
    k.body.SetColor(wall);
    // The base is the centre of the footprint, so the box is raised by half its height. A rim of 0
    // leaves the roof bare, as the domed house needs.
    k.body.Box(base + Vec3(0, size.y / 2, 0), size, roof);
    if (rim > 0) k.Parapet(base + Vec3(0, size.y, 0), size.x, size.z, rim, 0.025f, wall);
}

// A square column with a flared, painted capital.
void Column(BuildingKit& k, const Vec3& base, float r, float h) {
    // The parts are fractions of h that add up to it: shaft to 0.82, capital to 0.95, top slab to
    // 1.0. The capital starts at 0.92r, the radius at which the shaft ends, so the outline has no
    // step.
    k.body.SetColor(kSand);
    k.body.Cylinder(base, r, r * 0.92f, h * 0.82f, 8);
    k.body.SetColor(kTurquoise);
    k.body.Cylinder(base + Vec3(0, h * 0.55f, 0), r * 1.02f, r * 1.02f, h * 0.05f, 8);
    k.body.SetColor(kPalm);
    k.body.Cylinder(base + Vec3(0, h * 0.82f, 0), r * 0.92f, r * 1.45f, h * 0.13f, 8);
    k.body.SetColor(kSandDark);
    k.body.Box(base + Vec3(0, h * 0.975f, 0), {r * 2.6f, h * 0.05f, r * 2.6f});
}

// The total height is h + 0.1: a 0.04 foot, the shaft and a 0.06 tip.
void Obelisk(BuildingKit& k, const Vec3& base, float h) {
    k.body.SetColor(kSandLight);
    k.body.Box(base + Vec3(0, 0.02f, 0), {0.11f, 0.04f, 0.11f});
    k.body.Frustum(base + Vec3(0, 0.04f, 0), {0.075f, 0.075f}, {0.05f, 0.05f}, h);
    k.body.SetColor(kGold);
    k.body.Frustum(base + Vec3(0, 0.04f + h, 0), {0.05f, 0.05f}, {0, 0}, 0.06f);
    k.lights.SetColor(kNightWindow);
    // The glowing tip is slightly larger than the gold one (0.056 against 0.05), so it covers it
    // when the lights are on.
    k.lights.Frustum(base + Vec3(0, 0.04f + h, 0), {0.056f, 0.056f}, {0, 0}, 0.066f);
}

// A pylon tower of a temple gate: tapering, with painted bands and a cornice.
void Pylon(BuildingKit& k, const Vec3& base, float w, float d, float h) {
    // Five layers stacked by fractions of h: 0.72, 0.77, 0.82, 0.94 and 1.0. Each tapering layer
    // starts at the width where the one below ends (0.8, 0.78, 0.76), so changing one fraction
    // means changing its neighbour. The cornice, at 0.82, juts out past the 0.74 beneath it.
    k.body.SetColor(kSand);
    k.body.Frustum(base, {w, d}, {w * 0.8f, d * 0.8f}, h * 0.72f);
    k.body.SetColor(kBlue);
    k.body.Frustum(base + Vec3(0, h * 0.72f, 0), {w * 0.8f, d * 0.8f}, {w * 0.78f, d * 0.78f},
                   h * 0.05f);
    k.body.SetColor(kGold);
    k.body.Frustum(base + Vec3(0, h * 0.77f, 0), {w * 0.78f, d * 0.78f}, {w * 0.76f, d * 0.76f},
                   h * 0.05f);
    k.body.SetColor(kSand);
    k.body.Frustum(base + Vec3(0, h * 0.82f, 0), {w * 0.76f, d * 0.76f}, {w * 0.74f, d * 0.74f},
                   h * 0.12f);
    k.body.SetColor(kSandLight);
    k.body.Box(base + Vec3(0, h * 0.97f, 0), {w * 0.82f, h * 0.06f, d * 0.82f});
}

// A seated colossus facing the viewer, its base on the ground.
void Colossus(BuildingKit& k, const Vec3& base, float s) {
    // Every offset and size is multiplied by s, so the figure scales about its base point. It is
    // 0.46s tall; at 1.25 that is 0.575. The lap and shins reach towards -z, the side it faces.
    k.body.SetColor(kSandLight);
    k.body.Box(base + Vec3(0, 0.1f * s, 0.02f * s), {0.16f * s, 0.2f * s, 0.16f * s});    // throne
    k.body.Box(base + Vec3(0, 0.13f * s, -0.07f * s), {0.12f * s, 0.06f * s, 0.1f * s});  // lap
    k.body.Box(base + Vec3(-0.03f * s, 0.05f * s, -0.11f * s), {0.045f * s, 0.1f * s, 0.04f * s});
    k.body.Box(base + Vec3(0.03f * s, 0.05f * s, -0.11f * s), {0.045f * s, 0.1f * s, 0.04f * s});
    k.body.SetColor(kSand);
    k.body.Frustum(base + Vec3(0, 0.16f * s, -0.02f * s), {0.12f * s, 0.08f * s},
                   {0.1f * s, 0.07f * s},
                   0.17f * s);  // torso
    k.body.SetColor(kBlue);
    // Starts at 0.3s, inside the torso that ends at 0.33s, so head and shoulders join without a
    // gap.
    k.body.Frustum(base + Vec3(0, 0.3f * s, -0.02f * s), {0.12f * s, 0.07f * s},
                   {0.07f * s, 0.06f * s},
                   0.08f * s);  // headdress
    k.body.SetColor(kSandLight);
    k.body.Box(base + Vec3(0, 0.36f * s, -0.03f * s),
               {0.055f * s, 0.065f * s, 0.055f * s});  // face
    k.body.SetColor(kWhite);
    k.body.Cylinder(base + Vec3(0, 0.39f * s, -0.02f * s), 0.028f * s, 0.018f * s, 0.07f * s, 6);
}

void Tier1(BuildingKit& k) {  // mud-brick hut
    Block(k, {0, 0, 0.02f}, {0.4f, 0.24f, 0.36f}, kMud, kSandLight);
    // The front wall is at z 0.02 - 0.18 = -0.16 and the right wall at x 0.2. Door and panes use
    // these values, so they must follow any change to the block.
    k.Door({-0.07f, 0, -0.16f}, kF, {0.09f, 0.15f}, kWood);
    k.Pane({0.09f, 0.15f, -0.16f}, kF, {0.07f, 0.06f}, kWindowDark, true);
    k.Pane({0.2f, 0.15f, 0.02f}, kR, {0.07f, 0.06f}, kWindowDark, false);
    k.body.SetColor(kRed);
    k.body.Cylinder({0.14f, 0, -0.23f}, 0.03f, 0.022f, 0.07f, 6);
}

void Tier2(BuildingKit& k) {  // house with an annex and jars on the roof
    Block(k, {-0.06f, 0, 0.05f}, {0.42f, 0.3f, 0.38f}, kSand, kSandLight);
    // The annex begins at x 0.12, inside the house's right wall at 0.15, so the two blocks join.
    Block(k, {0.22f, 0, -0.04f}, {0.2f, 0.19f, 0.28f}, kMud, kSandLight, 0.02f);
    k.Door({-0.12f, 0, -0.14f}, kF, {0.09f, 0.16f}, kWood);
    // The grid covers only the left and back walls: the annex stands against the right one, and
    // the front has a door and a pane placed by hand.
    k.WindowGrid({-0.06f, 0.15f, 0.05f}, {0.42f, 0.3f, 0.38f}, 1, 2, {0.065f, 0.07f}, kWindowDark,
                 BuildingKit::kLeft | BuildingKit::kBack);
    k.Pane({0.04f, 0.19f, -0.14f}, kF, {0.07f, 0.07f}, kWindowDark, true);
    k.Pane({0.22f, 0.1f, -0.18f}, kF, {0.07f, 0.06f}, kWindowDark, true);
    k.body.SetColor(kRed);
    // The jars stand at y 0.3, the height of the main block's roof.
    k.body.Cylinder({-0.16f, 0.3f, 0.1f}, 0.035f, 0.025f, 0.08f, 6);
    k.body.Cylinder({-0.06f, 0.3f, 0.16f}, 0.03f, 0.022f, 0.07f, 6);
}

void Tier3(BuildingKit& k) {  // house with a walled yard and a palm
    Block(k, {-0.12f, 0, 0.1f}, {0.38f, 0.38f, 0.38f}, kSandLight, kWhite);
    k.Door({-0.12f, 0, -0.09f}, kF, {0.09f, 0.17f}, kBlue);
    k.WindowGrid({-0.12f, 0.24f, 0.1f}, {0.38f, 0.2f, 0.38f}, 1, 2, {0.06f, 0.07f}, kWindowDark,
                 BuildingKit::kFront | BuildingKit::kLeft);
    k.body.SetColor(kSand);
    // Yard walls with a gap for the gate.
    k.body.Box({0.18f, 0.06f, -0.3f}, {0.26f, 0.12f, 0.04f});
    k.body.Box({0.3f, 0.06f, -0.04f}, {0.04f, 0.12f, 0.5f});
    // The back yard wall runs from x 0.31 to 0.05 and ends inside the house, whose right side is
    // at 0.07, so the yard closes against it.
    k.body.Box({0.18f, 0.06f, 0.2f}, {0.26f, 0.12f, 0.04f});
    k.Palm({0.16f, 0, -0.08f}, 0.62f);
}

void Tier4(BuildingKit& k) {  // two storeys, a shaded roof terrace
    Block(k, {0, 0, 0.04f}, {0.54f, 0.3f, 0.46f}, kSand, kSandLight);
    // The upper storey's base is 0.3, the height of the block below. It is smaller and set to the
    // left and back, which frees the front right of the roof for the terrace.
    Block(k, {-0.09f, 0.3f, 0.1f}, {0.34f, 0.24f, 0.32f}, kSandLight, kWhite);
    // Clearing the front bit keeps the grid off the wall where the door and a single pane are
    // placed by hand.
    k.WindowGrid({0, 0.15f, 0.04f}, {0.54f, 0.3f, 0.46f}, 1, 3, {0.06f, 0.08f}, kBlue,
                 BuildingKit::kAllSides & ~BuildingKit::kFront);
    k.Door({-0.1f, 0, -0.19f}, kF, {0.09f, 0.17f}, kWood);
    k.Pane({0.1f, 0.17f, -0.19f}, kF, {0.07f, 0.08f}, kBlue, true);
    k.WindowGrid({-0.09f, 0.42f, 0.1f}, {0.34f, 0.24f, 0.32f}, 1, 2, {0.06f, 0.08f}, kBlue);
    // A canopy on four posts over the terrace.
    k.body.SetColor(kWood);
    // The posts run from the roof at 0.3 to 0.5, where the canopy lies. The upper storey ends at x
    // 0.08, so the nearer posts at 0.12 stand clear of it.
    for (float x : {0.12f, 0.24f})
        for (float z : {-0.15f, 0.0f}) k.body.Box({x, 0.4f, z}, {0.018f, 0.2f, 0.018f});
    k.body.SetColor(kTurquoise);
    k.body.Box({0.18f, 0.51f, -0.075f}, {0.18f, 0.02f, 0.2f});
}

void Tier5(BuildingKit& k) {  // white domed house
    Block(k, {0, 0, 0}, {0.52f, 0.38f, 0.52f}, kWhite, kWhite, 0);
    k.body.SetColor(kTurquoise);
    // The band is 0.015 wider than the walls, so it stands out from them instead of lying in the
    // same plane.
    k.body.Box({0, 0.35f, 0}, {0.535f, 0.03f, 0.535f});
    k.body.Cylinder({0, 0.38f, 0}, 0.2f, 0.2f, 0.05f, 12);
    k.body.SetColor(kWhite);
    // The pieces stack upwards with small overlaps: drum 0.38 to 0.43, dome to 0.63, rod from 0.62
    // to 0.69, and a ball centred at 0.7.
    k.body.Dome({0, 0.43f, 0}, 0.2f, 0.2f, 12, 4);
    k.body.SetColor(kGold);
    k.body.Cylinder({0, 0.62f, 0}, 0.012f, 0.01f, 0.07f, 5);
    k.body.Sphere({0, 0.7f, 0}, 0.022f, 6, 4);
    k.Door({0, 0, -0.26f}, kF, {0.11f, 0.2f}, kTurquoise);
    k.WindowGrid({0, 0.2f, 0}, {0.52f, 0.2f, 0.52f}, 1, 3, {0.06f, 0.09f}, kWindowDark,
                 BuildingKit::kAllSides & ~BuildingKit::kFront);
    k.Pane({-0.17f, 0.22f, -0.26f}, kF, {0.06f, 0.09f}, kWindowDark, true);
    k.Pane({0.17f, 0.22f, -0.26f}, kF, {0.06f, 0.09f}, kWindowDark, true);
}

void Tier6(BuildingKit& k) {  // bazaar: a trading house with striped awnings
    Block(k, {0, 0, 0.12f}, {0.76f, 0.5f, 0.36f}, kSand, kSandLight);
    k.WindowGrid({0, 0.36f, 0.12f}, {0.76f, 0.2f, 0.36f}, 1, 4, {0.07f, 0.08f}, kWindowDark);
    const Color stripes[3] = {kRed, kTurquoise, kGold};
    for (int i = 0; i < 3; ++i) {
        // The three stalls stand at x -0.25, 0 and 0.25; every other part of a stall is placed
        // relative to x.
        float x = -0.25f + 0.25f * i;
        k.Door({x, 0, -0.06f}, kF, {0.14f, 0.17f}, kWindowDark);
        // An awning sloping down from the wall.
        k.body.Push();
        k.body.Translate({x, 0.23f, -0.13f});
        // The tilt lowers the front edge by about 0.08 * sin(22) = 0.03. The awning therefore runs
        // from about 0.26 at the wall to 0.2 at z -0.2, where the posts stand.
        k.body.RotateX(-22);
        for (int s = 0; s < 4; ++s) {
            // Even strips take the stall's own colour and odd ones white. Four strips of 0.06 make
            // the awning 0.24 wide.
            k.body.SetColor(s % 2 ? kWhite : stripes[i]);
            k.body.Box({-0.09f + 0.06f * s, 0, 0}, {0.06f, 0.012f, 0.16f});
        }
        // The tilt has to end here, or the posts and the counter would lean with the awning.
        k.body.Pop();
        k.body.SetColor(kWood);
        k.body.Box({x - 0.1f, 0.1f, -0.2f}, {0.015f, 0.2f, 0.015f});
        k.body.Box({x + 0.1f, 0.1f, -0.2f}, {0.015f, 0.2f, 0.015f});
        k.body.Box({x, 0.035f, -0.22f}, {0.12f, 0.07f, 0.07f});
        k.body.SetColor(i == 1 ? kGold : kRed);
        k.body.Sphere({x - 0.02f, 0.085f, -0.22f}, 0.025f, 5, 3);
        k.body.Sphere({x + 0.03f, 0.085f, -0.21f}, 0.022f, 5, 3);
    }
    k.body.SetColor(kTurquoise);
    // A sunshade over the roof, which is at 0.5; its four posts rise from there to 0.6.
    k.body.Box({0.24f, 0.6f, 0.16f}, {0.2f, 0.02f, 0.2f});
    k.body.SetColor(kWood);
    for (float x : {0.15f, 0.33f})
        for (float z : {0.07f, 0.25f}) k.body.Box({x, 0.55f, z}, {0.015f, 0.1f, 0.015f});
}

void Tier7(BuildingKit& k) {  // tower house with wooden balconies
    Block(k, {0, 0, 0.05f}, {0.5f, 0.92f, 0.46f}, kSandLight, kWhite);
    k.body.SetColor(kSand);
    k.body.Box({0, 0.03f, 0.05f}, {0.54f, 0.06f, 0.5f});
    // These bands and the plinth are slightly larger than the 0.5 by 0.46 tower, so they stand out
    // on all four sides.
    for (float y : {0.3f, 0.6f}) k.body.Box({0, y, 0.05f}, {0.51f, 0.025f, 0.47f});
    k.WindowGrid({0, 0.5f, 0.05f}, {0.5f, 0.72f, 0.46f}, 3, 2, {0.07f, 0.09f}, kWindowDark);
    k.Door({0, 0, -0.18f}, kF, {0.1f, 0.18f}, kWood);
    // Latticed wooden balconies on the front.
    k.body.SetColor(kWood);
    k.body.Box({-0.12f, 0.44f, -0.22f}, {0.14f, 0.16f, 0.07f});
    k.body.Box({0.12f, 0.74f, -0.22f}, {0.14f, 0.16f, 0.07f});
    k.lights.SetColor(kNightWindow);
    // The glow is narrower and lower than the balcony but 0.006 further forward, so it shows as a
    // lit panel with a wooden frame; set level or further back it would be hidden in the wood.
    k.lights.Box({-0.12f, 0.44f, -0.226f}, {0.1f, 0.1f, 0.07f});
    k.lights.Box({0.12f, 0.74f, -0.226f}, {0.1f, 0.1f, 0.07f});
    k.body.SetColor(kTurquoise);
    k.body.Box({0.06f, 1.04f, 0.08f}, {0.3f, 0.02f, 0.28f});
    k.body.SetColor(kWood);
    // The posts start at 0.92, the roof height, and end inside the sunshade that spans 1.03 to
    // 1.05.
    for (float x : {-0.07f, 0.19f})
        for (float z : {-0.04f, 0.2f}) k.body.Box({x, 0.98f, z}, {0.015f, 0.12f, 0.015f});
    k.Palm({-0.3f, 0, -0.24f}, 0.4f);
}

void Tier8(BuildingKit& k) {  // landmark: temple gate with obelisks and banners
    k.body.SetColor(kSandDark);
    // The slab's top is at 0.06, the base height used for the pylons, the door and the obelisks.
    k.body.Box({0, 0.03f, 0.06f}, {0.88f, 0.06f, 0.7f});
    Pylon(k, {-0.23f, 0.06f, 0.12f}, 0.34f, 0.26f, 0.86f);
    Pylon(k, {0.23f, 0.06f, 0.12f}, 0.34f, 0.26f, 0.86f);
    k.body.SetColor(kSandLight);
    k.body.Box({0, 0.31f, 0.12f}, {0.16f, 0.5f, 0.18f});
    k.body.SetColor(kGold);
    k.body.Box({0, 0.58f, 0.12f}, {0.2f, 0.06f, 0.2f});
    k.Door({0, 0.06f, 0.03f}, kF, {0.09f, 0.34f}, kWindowDark);
    // Banners on poles before each pylon.
    for (float x : {-0.36f, -0.1f, 0.1f, 0.36f}) {
        k.body.SetColor(kWood);
        k.body.Box({x, 0.55f, -0.03f}, {0.014f, 0.98f, 0.014f});
        k.body.SetColor(kRed);
        // The cloth is centred 0.035 to the right of its pole and is 0.06 wide, so one edge meets
        // the pole.
        k.body.Box({x + 0.035f, 0.96f, -0.03f}, {0.06f, 0.1f, 0.008f});
    }
    // The tip is at 0.06 + 0.98 + 0.1 = 1.14, above the pylons, which end at 0.92.
    Obelisk(k, {-0.3f, 0.06f, -0.24f}, 0.98f);
    Obelisk(k, {0.3f, 0.06f, -0.24f}, 0.98f);
    // Torches either side of the door.
    for (float x : {-0.08f, 0.08f}) {
        k.body.SetColor(kWood);
        k.body.Box({x, 0.14f, -0.02f}, {0.02f, 0.16f, 0.02f});
        k.lights.SetColor({1.0f, 0.62f, 0.25f, 1});
        // The flame exists only in the lights mesh, so the torch is a bare post while that is
        // switched off.
        k.lights.Sphere({x, 0.24f, -0.02f}, 0.025f, 5, 3);
    }
}

void Tier9(BuildingKit& k) {  // hall of columns
    k.body.SetColor(kSandDark);
    k.body.Frustum({0, 0, 0}, {0.88f, 0.8f}, {0.84f, 0.76f}, 0.1f);
    k.body.SetColor(kSand);
    k.body.Box({0, 0.45f, 0.3f}, {0.76f, 0.7f, 0.08f});
    // Two rows of four columns, at x -0.3 to 0.3 and z -0.26 and -0.04, standing on the platform's
    // top at 0.1.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
            Column(k, {-0.3f + 0.2f * i, 0.1f, -0.26f + 0.22f * row}, 0.05f, 0.68f);
    k.body.SetColor(kSandLight);
    // The three roof slabs lie on one another, at 0.785 to 0.855, 0.885 and 0.915, and each is
    // 0.02 wider than the one below, which makes a stepped cornice.
    k.body.Box({0, 0.82f, 0.02f}, {0.84f, 0.07f, 0.72f}, kWhite);
    k.body.SetColor(kBlue);
    k.body.Box({0, 0.87f, 0.02f}, {0.86f, 0.03f, 0.74f});
    k.body.SetColor(kSandLight);
    k.body.Box({0, 0.9f, 0.02f}, {0.88f, 0.03f, 0.76f});
    // A small gilded shrine on the roof.
    k.body.SetColor(kSand);
    k.body.Box({0, 0.99f, 0.12f}, {0.22f, 0.15f, 0.2f});
    k.body.SetColor(kGold);
    k.body.Box({0, 1.08f, 0.12f}, {0.25f, 0.03f, 0.23f});
    k.lights.SetColor(kNightWindow);
    // A lit panel against the front of the back wall, whose face is at z 0.26, so the glow is seen
    // between the columns.
    k.lights.Box({0, 0.45f, 0.255f}, {0.5f, 0.4f, 0.01f});
    k.Door({0, 0.92f, 0.019f}, kF, {0.07f, 0.11f}, kWindowDark);
}

void Tier10(BuildingKit& k) {  // step pyramid with a chapel
    const int steps = 6;
    for (int i = 0; i < steps; ++i) {
        // The widths go from 0.86 down to 0.26 and the top is at 6 * 0.15 = 0.9. Each step narrows
        // by 0.04 on its way up and the next starts 0.08 narrower still, leaving a ledge of 0.04
        // on each side.
        float s = 0.86f - 0.12f * i;
        float y = 0.15f * i;
        k.body.SetColor(i % 2 ? kSand : kSandDark);
        k.body.Frustum({0, y, 0.04f}, {s, s}, {s - 0.04f, s - 0.04f}, 0.15f);
    }
    k.body.SetColor(kSandLight);
    k.body.Box({0, 0.12f, -0.38f}, {0.2f, 0.24f, 0.1f});
    k.body.SetColor(kGold);
    k.body.Box({0, 0.25f, -0.38f}, {0.22f, 0.03f, 0.12f});
    k.Door({0, 0, -0.43f}, kF, {0.07f, 0.14f}, kWindowDark);
    // Set once before the loop, since the SetColor calls inside it touch only the body.
    k.lights.SetColor({1.0f, 0.62f, 0.25f, 1});
    for (float x : {-0.14f, 0.14f}) {
        k.body.SetColor(kWood);
        k.body.Box({x, 0.08f, -0.43f}, {0.02f, 0.16f, 0.02f});
        k.lights.Sphere({x, 0.18f, -0.43f}, 0.025f, 5, 3);
    }
}

void Tier11(BuildingKit& k) {  // landmark: the sphinx before a pyramid
    k.body.SetColor(kSandDark);
    k.body.Box({0, 0.03f, 0}, {0.88f, 0.06f, 0.88f});
    k.body.SetColor(kSandLight);
    k.body.Frustum({0.14f, 0.06f, 0.22f}, {0.52f, 0.44f}, {0, 0}, 0.66f);
    k.body.SetColor(kGold);
    k.body.Frustum({0.14f, 0.64f, 0.22f}, {0.052f, 0.044f}, {0, 0}, 0.08f);
    // The lion lies along z, facing the viewer; everything scales from its shoulder.
    k.body.Push();
    // From here to Pop, positions are the lion's own: y 0 is the top of the slab at 0.06. Moving,
    // then turning, then scaling keeps the turn and the scale centred on this point; the parts
    // need no change if the lion is moved.
    k.body.Translate({-0.01f, 0.06f, -0.04f});
    k.body.RotateY(50);  // three-quarters on: the length of the lion and its face
    k.body.Scale(Vec3(1.0f));
    k.body.SetColor(kSand);
    k.body.Box({0, 0.1f, 0.0f}, {0.24f, 0.2f, 0.36f});            // body
    k.body.Box({0, 0.09f, 0.2f}, {0.28f, 0.18f, 0.16f});          // haunches
    k.body.Box({0, 0.19f, -0.19f}, {0.22f, 0.26f, 0.16f});        // chest
    // The paws reach z -0.49, well past the chest, which ends at -0.27.
    k.body.Box({-0.08f, 0.035f, -0.36f}, {0.07f, 0.07f, 0.26f});  // paws
    k.body.Box({0.08f, 0.035f, -0.36f}, {0.07f, 0.07f, 0.26f});
    // Head in a striped headdress.
    k.body.SetColor(kGold);
    k.body.Frustum({0, 0.24f, -0.18f}, {0.24f, 0.12f}, {0.14f, 0.1f}, 0.22f);
    k.body.SetColor(kBlue);
    // Each stripe is 0.034 narrower than the one below, following the taper of the headdress.
    // Their depth of about 0.122 exceeds its greatest depth of 0.12, so they show on its front.
    for (int i = 0; i < 3; ++i)
        k.body.Frustum({0, 0.27f + 0.06f * i, -0.18f}, {0.232f - 0.034f * i, 0.122f},
                       {0.222f - 0.034f * i, 0.121f}, 0.02f);
    k.body.SetColor(kSandLight);
    k.body.Box({0, 0.4f, -0.24f}, {0.11f, 0.14f, 0.06f});   // face
    k.body.Box({0, 0.3f, -0.265f}, {0.03f, 0.06f, 0.02f});  // beard
    k.body.SetColor(kGold);
    k.body.Box({0, 0.49f, -0.18f}, {0.15f, 0.03f, 0.11f});
    // Back to the building's own axes; the torches below are placed without the turn.
    k.body.Pop();
    k.lights.SetColor({1.0f, 0.62f, 0.25f, 1});
    for (float x : {-0.36f, 0.3f}) {
        k.body.SetColor(kSandLight);
        k.body.Box({x, 0.1f, -0.38f}, {0.05f, 0.08f, 0.05f});
        k.lights.Sphere({x, 0.17f, -0.38f}, 0.028f, 5, 3);
    }
}

void Tier12(BuildingKit& k) {  // rock temple with four seated colossi
    k.body.SetColor(kSandDark);
    k.body.Box({0, 0.03f, 0}, {0.88f, 0.06f, 0.86f});
    k.body.SetColor(kSand);
    k.body.Frustum({0, 0.06f, 0.12f}, {0.86f, 0.5f}, {0.76f, 0.42f}, 1.0f, {0, 0.04f});
    k.body.SetColor(kSandLight);
    k.body.Box({0, 1.02f, 0.1f}, {0.78f, 0.06f, 0.3f});
    // A frieze of small figures along the top.
    k.body.SetColor(kSandDark);
    // Nine figures at x -0.32 to 0.32, evenly spaced about the centre.
    for (int i = 0; i < 9; ++i)
        k.body.Box({-0.32f + 0.08f * i, 0.93f, -0.1f}, {0.04f, 0.07f, 0.04f});
    k.Door({0, 0.06f, -0.125f}, kF, {0.1f, 0.26f}, kWindowDark);
    k.body.SetColor(kGold);
    k.body.Box({0, 0.42f, -0.13f}, {0.08f, 0.1f, 0.02f});
    // At this scale a throne is 0.2 wide, so the inner pair end at x -0.05 and 0.05, exactly
    // beside the door, which is 0.1 wide.
    for (float x : {-0.33f, -0.15f, 0.15f, 0.33f}) Colossus(k, {x, 0.06f, -0.2f}, 1.25f);
    k.lights.SetColor({1.0f, 0.62f, 0.25f, 1});
    // Reaches z -0.14, ahead of the door at -0.125, so the doorway appears lit.
    k.lights.Box({0, 0.16f, -0.13f}, {0.07f, 0.16f, 0.02f});
    for (float x : {-0.42f, 0.42f}) k.lights.Sphere({x, 0.12f, -0.38f}, 0.028f, 5, 3);
}

void Tier13(BuildingKit& k) {  // landmark: the great pyramid and its queens
    k.body.SetColor(kSandDark);
    k.body.Box({0, 0.025f, 0}, {0.9f, 0.05f, 0.9f});
    k.body.SetColor(kSandLight);
    // The stone stops at y 1.05 with a flat top 0.07 wide, the same size as the foot of the gold
    // capstone that finishes the point.
    k.body.Frustum({0.04f, 0.05f, 0.05f}, {0.78f, 0.78f}, {0.07f, 0.07f}, 1.0f);
    k.body.SetColor(kGold);
    k.body.Frustum({0.04f, 1.05f, 0.05f}, {0.07f, 0.07f}, {0, 0}, 0.08f);
    k.body.SetColor(kSand);
    k.body.Frustum({-0.3f, 0.05f, -0.3f}, {0.24f, 0.24f}, {0, 0}, 0.3f);
    k.body.Frustum({-0.36f, 0.05f, 0.1f}, {0.16f, 0.16f}, {0, 0}, 0.2f);
    k.body.SetColor(kGold);
    k.body.Frustum({-0.3f, 0.3f, -0.3f}, {0.04f, 0.04f}, {0, 0}, 0.04f);
    k.Palm({0.29f, 0.05f, -0.3f}, 0.3f);
    // Night: the capstone and torches along the causeway.
    k.lights.SetColor(kNightWindow);
    // Slightly wider and taller than the gold capstone, so that it encloses it at night.
    k.lights.Frustum({0.04f, 1.05f, 0.05f}, {0.078f, 0.078f}, {0, 0}, 0.088f);
    k.lights.SetColor({1.0f, 0.62f, 0.25f, 1});
    for (float x : {-0.1f, 0.16f}) {
        k.body.SetColor(kWood);
        k.body.Box({x, 0.11f, -0.4f}, {0.02f, 0.12f, 0.02f});
        // The post ends at 0.17 and the flame reaches down to 0.165, so they touch.
        k.lights.Sphere({x, 0.19f, -0.4f}, 0.025f, 5, 3);
    }
}

}  // namespace

// Tier 1 is entry 0 of the table. Any tier outside 1 to kMaxTier adds nothing to the kit.
void EgyptBuildings::Build(int tier, BuildingKit& k) {
    using Fn = void (*)(BuildingKit&);
    // Entries must stay in tier order, and there must be one for each tier up to kMaxTier: a slot
    // left out would be null and still pass the check below.
    static const Fn kTiers[kMaxTier] = {Tier1, Tier2, Tier3,  Tier4,  Tier5,  Tier6, Tier7,
                                        Tier8, Tier9, Tier10, Tier11, Tier12, Tier13};
    if (tier >= 1 && tier <= kMaxTier) kTiers[tier - 1](k);
}

}  // namespace tg
