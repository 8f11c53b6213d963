/*
 * Models fourteen buildings out of boxes, cylinders and other simple solids. Build picks one tier
 * function from a table, and that function writes into the caller's BuildingKit: solid parts go to
 * its body builder, glowing ones to its lights builder, and doors, panes, window grids and trees
 * through the kit's own helpers. The ground is at y = 0 and the front looks towards -z. A
 * builder's colour and matrix stay in force until changed, so the order of SetColor, Push and Pop
 * calls matters.
 */
#include "content/UsaBuildings.h"

#include <cmath>

#include "content/BuildingKit.h"
#include "content/Palette.h"

namespace tg {
namespace {

using namespace palette::usa;
using palette::kLeaf;
using palette::kLeafDark;
using palette::kNightWindow;
using palette::kWindowDark;

// Outward directions for doors and panes: front is -z, right is +x. The position given with them
// has to lie on the wall itself; in Tier1 the front wall is at 0.02 - 0.3 / 2 = -0.13 and the
// right one at 0.02 + 0.38 / 2 = 0.21.
const Vec3 kF{0, 0, -1}, kR{1, 0, 0};

// A glass block with a steel band at every floor and lit floors at night.
void GlassBlock(BuildingKit& k, const Vec3& base, const Vec3& size, int floors, const Color& glass,
                float litShare = 0.7f) {
    // base is the middle of the block's foot, not its centre. The window columns further down come
    // from size.x alone: 0.52 / 0.12 gives 4 columns, each pane 0.52 / 4 * 0.8 = 0.104 wide.
    k.body.SetColor(glass);
    k.body.Box(base + Vec3(0, size.y / 2, 0), size, kSteel);
    k.body.SetColor(kSteel);
    // floors must be at least 1, since it divides the height. One band more than there are floors
    // is drawn, closing the block at foot and top.
    float fh = size.y / floors;
    for (int i = 0; i <= floors; ++i) {
        float y = base.y + fh * i;
        // Centred on the roof line, the last band would stand 0.006 above the block; the min
        // lowers it until its top is flush. In Tier6 that moves it from 0.96 to 0.954. The extra
        // 0.012 in width lets each band stand 0.006 out from the glass.
        k.body.Box({base.x, std::min(y, base.y + size.y - 0.006f), base.z},
                   {size.x + 0.012f, 0.012f, size.z + 0.012f});
    }
    // Corner mullions.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            k.body.Box(base + Vec3(sx * size.x / 2, size.y / 2, sz * size.z / 2),
                       {0.016f, size.y, 0.016f});
    // Night: each floor's glass glows in part.
    k.WindowGrid(base + Vec3(0, size.y / 2, 0), size, floors,
                 std::max(2, static_cast<int>(size.x / 0.12f)),
                 {size.x / std::max(2.0f, std::floor(size.x / 0.12f)) * 0.8f, fh * 0.62f}, glass,
                 BuildingKit::kAllSides, litShare);
}

// base is the middle of the foot; the roof starts at the wall tops and reaches 0.03 past the walls
// on each side. The body is left in kRoof colour, so callers set their own before adding more.
void House(BuildingKit& k, const Vec3& base, const Vec3& size, const Color& wall, float roofH) {
    k.body.SetColor(wall);
    k.body.Box(base + Vec3(0, size.y / 2, 0), size);
    k.body.SetColor(kRoof);
    k.body.GableRoof(base + Vec3(0, size.y, 0), size.x + 0.06f, size.z + 0.06f, roofH);
}

void Tier1(BuildingKit& k) {  // clapboard house
    House(k, {0.02f, 0, 0.02f}, {0.38f, 0.2f, 0.3f}, kWhite, 0.14f);
    k.body.SetColor(kBrick);
    k.body.Box({0.12f, 0.3f, 0.06f}, {0.05f, 0.14f, 0.05f});
    k.Door({0.08f, 0, -0.13f}, kF, {0.07f, 0.13f}, kRed);
    k.Pane({-0.08f, 0.11f, -0.13f}, kF, {0.08f, 0.07f}, kWindowDark, true);
    k.Pane({0.21f, 0.11f, 0.02f}, kR, {0.08f, 0.07f}, kWindowDark, false);
    k.Tree({-0.27f, 0, -0.12f}, 0.3f, kLeaf);
}

void Tier2(BuildingKit& k) {  // house with a garage
    House(k, {-0.08f, 0, 0.04f}, {0.38f, 0.22f, 0.32f}, kSiding, 0.15f);
    k.body.SetColor(kWhite);
    // The garage spans x 0.11 to 0.33 and so meets the house wall at 0.11 without a gap.
    k.body.Box({0.22f, 0.08f, 0.02f}, {0.22f, 0.16f, 0.3f}, kRoof);
    k.body.SetColor(kConcrete);
    k.body.Panel({0.22f, 0.065f, -0.134f}, {1, 0, 0}, {0, 1, 0}, {0.16f, 0.12f});
    k.Door({-0.02f, 0, -0.12f}, kF, {0.07f, 0.14f}, kWhite);
    k.Pane({-0.16f, 0.12f, -0.12f}, kF, {0.09f, 0.08f}, kWindowDark, true);
    k.body.SetColor(kSteelDark);
    k.body.Box({0.36f, 0.04f, -0.26f}, {0.012f, 0.08f, 0.012f});
    k.body.SetColor(kRed);
    k.body.Box({0.36f, 0.09f, -0.26f}, {0.03f, 0.025f, 0.05f});
}

void Tier3(BuildingKit& k) {  // two-storey house with a porch
    House(k, {0, 0, 0.06f}, {0.46f, 0.38f, 0.34f}, kWhite, 0.16f);
    k.body.SetColor(kRoof);
    k.body.Box({0, 0.17f, -0.16f}, {0.48f, 0.02f, 0.12f});
    k.body.SetColor(kWhite);
    for (float x : {-0.21f, 0.0f, 0.21f}) k.body.Box({x, 0.085f, -0.21f}, {0.02f, 0.17f, 0.02f});
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.015f, -0.16f}, {0.48f, 0.03f, 0.12f});
    // kFront is masked out because the front is laid out by hand below: the ground floor has the
    // door between two panes, and the upper floor takes three.
    k.WindowGrid({0, 0.19f, 0.06f}, {0.46f, 0.38f, 0.34f}, 2, 3, {0.07f, 0.08f}, kWindowDark,
                 BuildingKit::kAllSides & ~BuildingKit::kFront);
    k.Door({0, 0, -0.11f}, kF, {0.07f, 0.14f}, kRed);
    for (float x : {-0.15f, 0.15f})
        k.Pane({x, 0.08f, -0.11f}, kF, {0.07f, 0.08f}, kWindowDark, true);
    for (float x : {-0.13f, 0.0f, 0.13f})
        k.Pane({x, 0.28f, -0.11f}, kF, {0.07f, 0.08f}, kWindowDark, true);
    k.Tree({0.33f, 0, -0.2f}, 0.42f, kLeafDark);
}

void Tier4(BuildingKit& k) {  // diner with a sign on the roof
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.13f, 0.04f}, {0.72f, 0.26f, 0.46f});
    k.body.SetColor(kSteel);
    k.body.Box({0, 0.27f, 0.04f}, {0.74f, 0.03f, 0.48f});
    k.body.Box({0, 0.02f, 0.04f}, {0.74f, 0.04f, 0.48f});
    // A glass front and red awning.
    for (int i = 0; i < 5; ++i)
        k.Pane({-0.28f + 0.14f * i, 0.13f, -0.19f}, kF, {0.11f, 0.13f}, kGlass, i != 2);
    k.Door({0, 0.04f, -0.19f}, kF, {0.08f, 0.16f}, kGlassDark);
    // Six stripes, each 0.12 wide and centred from -0.3 to 0.3, cover the whole 0.72 front.
    // Translating before rotating tilts each stripe about its own middle, and Pop keeps the tilts
    // from adding up.
    for (int s = 0; s < 6; ++s) {
        k.body.SetColor(s % 2 ? kWhite : kRed);
        k.body.Push();
        k.body.Translate({-0.3f + 0.12f * s, 0.22f, -0.23f});
        k.body.RotateX(-25);
        k.body.Box({0, 0, 0}, {0.12f, 0.012f, 0.1f});
        k.body.Pop();
    }
    k.body.SetColor(kSteelDark);
    for (float x : {-0.16f, 0.16f}) k.body.Box({x, 0.33f, 0.12f}, {0.015f, 0.1f, 0.015f});
    k.body.SetColor(kRed);
    k.body.Box({0, 0.44f, 0.12f}, {0.44f, 0.13f, 0.03f});
    k.body.SetColor(kWhite);
    k.body.Box({0, 0.44f, 0.104f}, {0.34f, 0.03f, 0.01f});
    k.lights.SetColor({1.0f, 0.45f, 0.4f, 1});
    // The sign's layers step towards the viewer: the board's face is at 0.105, the white bar's at
    // 0.099 and the glow's at 0.093, so none is buried in another.
    k.lights.Box({0, 0.44f, 0.098f}, {0.4f, 0.1f, 0.01f});
}

void Tier5(BuildingKit& k) {  // brick walk-up with a water tank
    k.body.SetColor(kBrick);
    k.body.Box({0, 0.33f, 0.04f}, {0.5f, 0.66f, 0.44f}, kRoof);
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.67f, 0.04f}, {0.53f, 0.035f, 0.47f});
    k.body.Box({0, 0.22f, 0.04f}, {0.51f, 0.015f, 0.45f});
    // The grid covers only y 0.15 to 0.65 of the 0.66 wall, which leaves the ground storey free
    // for the 0.14 high door.
    k.WindowGrid({0, 0.4f, 0.04f}, {0.5f, 0.5f, 0.44f}, 3, 3, {0.07f, 0.09f}, kWindowDark);
    k.Door({0, 0, -0.18f}, kF, {0.09f, 0.14f}, kGlassDark);
    // Fire escape.
    k.body.SetColor(kSteelDark);
    for (float y : {0.25f, 0.42f, 0.58f}) k.body.Box({0.14f, y, -0.22f}, {0.2f, 0.012f, 0.07f});
    k.body.Box({0.14f, 0.42f, -0.255f}, {0.012f, 0.36f, 0.012f});
    // Water tank on legs.
    k.body.SetColor(kSteelDark);
    for (float x : {-0.17f, -0.07f})
        for (float z : {0.1f, 0.2f}) k.body.Box({x, 0.73f, z}, {0.012f, 0.1f, 0.012f});
    k.body.SetColor({0.55f, 0.38f, 0.26f, 1});
    k.body.Cylinder({-0.12f, 0.78f, 0.15f}, 0.075f, 0.075f, 0.12f, 8);
    k.body.Cylinder({-0.12f, 0.9f, 0.15f}, 0.082f, 0, 0.06f, 8);
}

void Tier6(BuildingKit& k) {  // small glass office
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.04f, 0}, {0.62f, 0.08f, 0.62f});
    GlassBlock(k, {0, 0.08f, 0}, {0.52f, 0.88f, 0.52f}, 6, kGlass);
    k.body.SetColor(kSteelDark);
    k.body.Box({-0.1f, 1.0f, 0.05f}, {0.16f, 0.06f, 0.14f});
    k.body.Box({0.12f, 0.99f, -0.08f}, {0.1f, 0.04f, 0.1f});
    k.Door({0, 0.08f, -0.265f}, kF, {0.12f, 0.12f}, kGlassDark);
}

void Tier7(BuildingKit& k) {  // two towers on a podium
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.09f, 0}, {0.8f, 0.18f, 0.66f}, kSteel);
    k.WindowGrid({0, 0.09f, 0}, {0.8f, 0.18f, 0.66f}, 1, 5, {0.1f, 0.09f}, kGlassDark);
    GlassBlock(k, {-0.15f, 0.18f, 0.07f}, {0.38f, 0.96f, 0.4f}, 8, kGlassDark);
    GlassBlock(k, {0.2f, 0.18f, -0.06f}, {0.32f, 0.7f, 0.36f}, 6, kGlassTeal);
}

void Tier8(BuildingKit& k) {  // tower stepping back twice, an aerial on top
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.04f, 0}, {0.74f, 0.08f, 0.7f});
    GlassBlock(k, {0, 0.08f, 0}, {0.64f, 0.56f, 0.6f}, 4, kGlass);
    // Each block starts where the last one ends: 0.08 + 0.56 = 0.64, then 0.64 + 0.42 = 1.06, then
    // 1.32 for the aerial. A change to one height must be carried through all that follow. Moving
    // z back by 0.02 makes the front ledge 0.09 deep and the back one 0.05.
    GlassBlock(k, {0, 0.64f, 0.02f}, {0.5f, 0.42f, 0.46f}, 3, kGlass);
    GlassBlock(k, {0, 1.06f, 0.04f}, {0.36f, 0.26f, 0.32f}, 2, kGlassTeal);
    k.body.SetColor(kSteel);
    k.body.Cylinder({0, 1.32f, 0.04f}, 0.012f, 0.006f, 0.26f, 5);
    k.lights.SetColor({1.0f, 0.3f, 0.25f, 1});
    k.lights.Sphere({0, 1.58f, 0.04f}, 0.016f, 5, 3);
}

void Tier9(BuildingKit& k) {  // landmark: the statue of the torch on its star fort
    k.body.SetColor(kConcrete);
    k.body.Cylinder({0, 0, 0}, 0.44f, 0.44f, 0.06f, 8, true, true, 22.5f);
    k.body.SetColor(kWhite);
    for (int i = 0; i < 4; ++i) {
        k.body.Push();
        k.body.RotateY(45.0f + 90.0f * i);
        k.body.Frustum({0, 0.06f, 0.26f}, {0.22f, 0.2f}, {0.18f, 0.16f}, 0.08f);
        k.body.Pop();
    }
    k.body.SetColor(kConcrete);
    k.body.Frustum({0, 0.06f, 0}, {0.34f, 0.34f}, {0.3f, 0.3f}, 0.12f);
    k.body.SetColor(kWhite);
    k.body.Frustum({0, 0.18f, 0}, {0.26f, 0.26f}, {0.22f, 0.22f}, 0.34f);
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.54f, 0}, {0.26f, 0.04f, 0.26f});
    // The statue, all in copper green, scaled up from its feet.
    k.body.Push();
    // The last call acts first: the feet go to the origin, are scaled there and return to 0.56, so
    // they stay on the pedestal. Heights below are written unscaled; the head, at 1.07, ends up at
    // 0.56 + 1.45 * 0.51 = 1.30.
    k.body.Translate({0, 0.56f, 0});
    k.body.Scale(Vec3(1.45f));
    k.body.Translate({0, -0.56f, 0});
    k.body.SetColor(kCopper);
    k.body.Cylinder({0, 0.56f, 0}, 0.1f, 0.07f, 0.34f, 8);   // robe
    k.body.Cylinder({0, 0.9f, 0}, 0.07f, 0.055f, 0.13f, 8);  // shoulders
    k.body.Sphere({0, 1.07f, -0.01f}, 0.048f, 7, 5);         // head
    for (int i = 0; i < 7; ++i) {                            // crown rays
        // Angles run from -90 to 90 degrees in steps of 30. Normalizing d puts each ray's foot
        // 0.035 from one point in the head, and 0.6 of the angle tilts it: the middle ray stands
        // upright, the end ones lean 54 degrees.
        float a = glm::radians(-90.0f + 180.0f * i / 6.0f);
        Vec3 d{std::sin(a), 0.55f, -std::cos(a) * 0.5f - 0.5f};
        k.body.Push();
        k.body.Translate(Vec3(0, 1.1f, -0.01f) + glm::normalize(d) * 0.035f);
        k.body.RotateZ(-glm::degrees(a) * 0.6f);
        k.body.Cylinder({0, 0, 0}, 0.01f, 0, 0.06f, 4);
        k.body.Pop();
    }
    k.body.Push();  // the raised arm
    k.body.Translate({0.055f, 0.98f, 0});
    k.body.RotateZ(-12);
    k.body.Box({0, 0.11f, 0}, {0.035f, 0.22f, 0.035f});
    k.body.SetColor(kGold);
    k.body.Cylinder({0, 0.22f, 0}, 0.018f, 0.026f, 0.04f, 6);
    k.body.Cylinder({0, 0.26f, 0}, 0.024f, 0, 0.07f, 6);
    {
        // The flame glows: the same place as the torch, taken from the body's matrix.
        MeshBuilder flame;
        // The lights builder has its own matrix, so the flame copies the one that holds the
        // statue's scale and the arm's lean. That has to happen before the Pop that ends the arm.
        // At its foot the flame is wider than the gold cone, 0.03 against 0.024, so it wraps it.
        flame.MultMatrix(k.body.matrix());
        flame.SetColor({1.0f, 0.78f, 0.3f, 1});
        flame.Cylinder({0, 0.255f, 0}, 0.03f, 0, 0.085f, 6);
        k.lights.Append(flame);
    }
    k.body.Pop();
    k.body.SetColor(kCopper);
    // After the arm's Pop the statue's scale still holds, so the tablet grows with the body.
    k.body.Box({-0.075f, 0.86f, -0.04f}, {0.04f, 0.1f, 0.025f});  // tablet
    k.body.Pop();
    k.lights.SetColor(kNightWindow);
    for (float x : {-0.2f, 0.2f}) k.lights.Box({x, 0.2f, -0.2f}, {0.05f, 0.03f, 0.03f});
}

void Tier10(BuildingKit& k) {  // round glass tower
    k.body.SetColor(kConcrete);
    k.body.Cylinder({0, 0, 0}, 0.4f, 0.4f, 0.1f, 16);
    k.body.SetColor(kGlass);
    k.body.Cylinder({0, 0.1f, 0}, 0.3f, 0.3f, 1.24f, 16);
    k.body.SetColor(kSteel);
    // Eleven rings bound ten floors of 0.124. A cylinder is placed by its foot, so taking off
    // 0.006 centres the 0.012 thick ring on the floor line.
    for (int i = 0; i <= 10; ++i)
        k.body.Cylinder({0, 0.1f + 0.124f * i - 0.006f, 0}, 0.306f, 0.306f, 0.012f, 16);
    k.body.Cylinder({0, 1.34f, 0}, 0.24f, 0.2f, 0.08f, 16);
    k.body.Cylinder({0, 1.42f, 0}, 0.012f, 0.006f, 0.2f, 5);
    k.lights.SetColor(kNightWindow);
    // The remainder test gives a fixed, uneven pattern: floors 2, 6 and 9 stay dark and the other
    // seven are lit. The radius 0.303 lies between the glass at 0.3 and the rings at 0.306.
    for (int i = 0; i < 10; ++i)
        if ((i * 5 + 3) % 7 < 5)
            k.lights.Cylinder({0, 0.15f + 0.124f * i, 0}, 0.303f, 0.303f, 0.06f, 16, false, false,
                              static_cast<float>(i * 40));
}

void Tier11(BuildingKit& k) {  // tower with a stepped shining crown
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.05f, 0}, {0.66f, 0.1f, 0.66f});
    GlassBlock(k, {0, 0.1f, 0}, {0.48f, 1.1f, 0.48f}, 9, kGlassDark);
    // Each step's foot is narrower than the top of the step below, which leaves a ledge: 0.42 *
    // 0.86 = 0.361 against 0.34.
    const float widths[] = {0.42f, 0.34f, 0.25f, 0.16f};
    float y = 1.2f;
    for (int i = 0; i < 4; ++i) {
        k.body.SetColor(i % 2 ? kGold : kSteel);
        k.body.Frustum({0, y, 0}, {widths[i], widths[i]}, {widths[i] * 0.86f, widths[i] * 0.86f},
                       0.1f);
        k.lights.SetColor(kNightWindow);
        k.lights.Frustum({0, y + 0.02f, 0}, {widths[i] * 1.01f, widths[i] * 1.01f},
                         {widths[i] * 0.87f, widths[i] * 0.87f}, 0.04f);
        y += 0.1f;
    }
    k.body.SetColor(kSteel);
    k.body.Cylinder({0, y, 0}, 0.03f, 0, 0.28f, 6);
}

void Tier12(BuildingKit& k) {  // landmark: the domed capitol
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.03f, 0.02f}, {0.9f, 0.06f, 0.62f});
    k.body.Box({0, 0.075f, -0.26f}, {0.3f, 0.03f, 0.1f});
    k.body.SetColor(kWhite);
    k.body.Box({0, 0.21f, 0.06f}, {0.42f, 0.3f, 0.38f});  // centre
    for (float x : {-0.32f, 0.32f}) {
        k.body.Box({x, 0.18f, 0.06f}, {0.24f, 0.24f, 0.34f});  // wings
        k.body.SetColor(kConcrete);
        k.body.Box({x, 0.31f, 0.06f}, {0.26f, 0.02f, 0.36f});
        k.body.SetColor(kWhite);
    }
    // One grid serves both wings. Its front plane is at -0.11, while the centre block's wall
    // stands at -0.13, so panes that fall behind the centre are hidden.
    k.WindowGrid({0, 0.18f, 0.06f}, {0.88f, 0.2f, 0.34f}, 2, 8, {0.035f, 0.06f}, kWindowDark,
                 BuildingKit::kFront | BuildingKit::kLeft | BuildingKit::kRight);
    // Portico: columns under a pediment.
    for (int i = 0; i < 6; ++i)
        k.body.Cylinder({-0.125f + 0.05f * i, 0.06f, -0.2f}, 0.016f, 0.014f, 0.26f, 6);
    k.body.Box({0, 0.335f, -0.18f}, {0.3f, 0.03f, 0.12f});
    k.body.Push();
    k.body.Translate({0, 0.35f, -0.18f});
    // The quarter turn swaps the roof's width and depth, so the 0.3 runs along the front and
    // matches the beam below.
    k.body.RotateY(90);
    k.body.GableRoof({0, 0, 0}, 0.12f, 0.3f, 0.07f);
    k.body.Pop();
    // Drum ringed by columns, the dome, the lantern and the statue.
    k.body.SetColor(kWhite);
    k.body.Cylinder({0, 0.36f, 0.08f}, 0.23f, 0.23f, 0.06f, 16);
    k.body.Cylinder({0, 0.42f, 0.08f}, 0.17f, 0.17f, 0.28f, 16);
    // Sixteen columns, 22.5 degrees apart, at radius 0.2: outside the drum wall at 0.17 and within
    // its base at 0.23.
    for (int i = 0; i < 16; ++i) {
        float a = 6.2831853f * i / 16;
        k.body.Cylinder({0.2f * std::cos(a), 0.42f, 0.08f + 0.2f * std::sin(a)}, 0.011f, 0.011f,
                        0.28f, 4);
    }
    k.body.Cylinder({0, 0.7f, 0.08f}, 0.215f, 0.19f, 0.035f, 16);
    k.body.Dome({0, 0.735f, 0.08f}, 0.18f, 0.27f, 16, 5);
    k.body.Cylinder({0, 0.99f, 0.08f}, 0.045f, 0.045f, 0.09f, 8);
    k.body.Dome({0, 1.08f, 0.08f}, 0.05f, 0.045f, 8, 2);
    k.body.SetColor(kCopper);
    k.body.Cylinder({0, 1.12f, 0.08f}, 0.014f, 0.009f, 0.08f, 5);
    k.lights.SetColor(kNightWindow);
    k.lights.Cylinder({0, 0.48f, 0.08f}, 0.172f, 0.172f, 0.14f, 16, false, false);
    k.lights.Cylinder({0, 1.0f, 0.08f}, 0.047f, 0.047f, 0.06f, 8, false, false);
}

void Tier13(BuildingKit& k) {  // supertall tower turning as it rises
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.05f, 0}, {0.7f, 0.1f, 0.7f});
    const int segments = 15;
    for (int i = 0; i < segments; ++i) {
        float t = static_cast<float>(i) / segments;
        float s = 0.5f - 0.2f * t;
        k.body.Push();
        k.body.Translate({0, 0.1f + 0.11f * i, 0});
        k.body.RotateY(6.0f * i);
        k.body.SetColor(i % 2 ? kGlassTeal : kGlass);
        k.body.Box({0, 0.055f, 0}, {s, 0.1f, s});
        k.body.SetColor(kSteel);
        k.body.Box({0, 0.105f, 0}, {s + 0.015f, 0.012f, s + 0.015f});
        // Lit segments follow a cycle of five, with 0, 2 and 4 of each cycle glowing, which makes
        // nine of fifteen. Copying the body's matrix gives the glow the same height and twist;
        // Push and Pop keep it from carrying over to the next segment.
        if ((i * 7 + 2) % 5 < 3) {
            k.lights.Push();
            k.lights.MultMatrix(k.body.matrix());
            k.lights.SetColor(kNightWindow);
            k.lights.Box({0, 0.05f, 0}, {s + 0.006f, 0.04f, s + 0.006f});
            k.lights.Pop();
        }
        k.body.Pop();
    }
    k.body.SetColor(kSteel);
    k.body.Cylinder({0, 0.1f + 0.11f * segments, 0}, 0.025f, 0, 0.3f, 6);
}

void Tier14(BuildingKit& k) {  // landmark: the stepped skyscraper with its mast
    k.body.SetColor(kConcrete);
    k.body.Box({0, 0.05f, 0}, {0.86f, 0.1f, 0.8f});
    // Stages run from the bottom up and y adds up their heights: they start at 0.1, 0.4, 1.12,
    // 1.42 and 1.58, and the crown at 1.68. Changing a height here moves everything above it.
    struct Stage {
        float w, d, h;
        int floors;
    };
    const Stage stages[] = {{0.74f, 0.66f, 0.3f, 3},
                            {0.56f, 0.5f, 0.72f, 8},
                            {0.44f, 0.4f, 0.3f, 3},
                            {0.32f, 0.3f, 0.16f, 2},
                            {0.22f, 0.2f, 0.1f, 1}};
    float y = 0.1f;
    for (const Stage& s : stages) {
        k.body.SetColor(kGlassDark);
        k.body.Box({0, y + s.h / 2, 0}, {s.w, s.h, s.d}, kSteel);
        // Steel ribs running up each face.
        k.body.SetColor(kSteel);
        // At least two bays, even on a narrow stage: a width of 0.74 gives 8 bays and 9 ribs, 0.22
        // gives 2 and 3. The count is also the number of window columns below, with panes 0.6 of a
        // bay wide.
        int ribs = std::max(2, static_cast<int>(s.w / 0.09f));
        for (int i = 0; i <= ribs; ++i) {
            float x = -s.w / 2 + s.w * i / ribs;
            k.body.Box({x, y + s.h / 2, -s.d / 2}, {0.014f, s.h, 0.014f});
            k.body.Box({x, y + s.h / 2, s.d / 2}, {0.014f, s.h, 0.014f});
        }
        int sideRibs = std::max(2, static_cast<int>(s.d / 0.09f));
        for (int i = 0; i <= sideRibs; ++i) {
            float z = -s.d / 2 + s.d * i / sideRibs;
            k.body.Box({-s.w / 2, y + s.h / 2, z}, {0.014f, s.h, 0.014f});
            k.body.Box({s.w / 2, y + s.h / 2, z}, {0.014f, s.h, 0.014f});
        }
        k.body.Box({0, y + s.h, 0}, {s.w + 0.02f, 0.018f, s.d + 0.02f});
        k.WindowGrid({0, y + s.h / 2, 0}, {s.w, s.h, s.d}, s.floors, ribs,
                     {s.w / ribs * 0.6f, s.h / s.floors * 0.6f}, kGlassDark, BuildingKit::kAllSides,
                     0.65f);
        y += s.h;
    }
    k.body.SetColor(kGold);
    k.body.Cylinder({0, y, 0}, 0.07f, 0.05f, 0.1f, 8);
    k.body.SetColor(kSteel);
    k.body.Cylinder({0, y + 0.1f, 0}, 0.04f, 0.012f, 0.32f, 8);
    k.lights.SetColor(kNightWindow);
    k.lights.Cylinder({0, y + 0.01f, 0}, 0.073f, 0.053f, 0.06f, 8);
    k.lights.SetColor({1.0f, 0.3f, 0.25f, 1});
    k.lights.Sphere({0, y + 0.43f, 0}, 0.016f, 5, 3);
}

}  // namespace

void UsaBuildings::Build(int tier, BuildingKit& k) {
    using Fn = void (*)(BuildingKit&);
    // The entries must keep tier order and number kMaxTier. Raising the constant alone would leave
    // null pointers at the end, which the range test lets through to the call.
    static const Fn kTiers[kMaxTier] = {Tier1, Tier2, Tier3,  Tier4,  Tier5,  Tier6,  Tier7,
                                        Tier8, Tier9, Tier10, Tier11, Tier12, Tier13, Tier14};
    // A tier outside 1 to 14 adds nothing to the kit.
    if (tier >= 1 && tier <= kMaxTier) kTiers[tier - 1](k);
}

}  // namespace tg
