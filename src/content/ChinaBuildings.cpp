/*
 * Builds the Chinese buildings from simple solids, in a space where y is up, the ground is at 0
 * and the front faces -z. Build picks one TierN function from a table, and that function stacks
 * shapes into the kit, often carrying a running height y from storey to storey. Shared helpers
 * (Hall, Roof, PagodaStorey, Terrace, Spire) draw the recurring parts. Daytime surfaces go into
 * k.body and glowing ones into k.lights, each with its own current colour, which holds until the
 * next SetColor, so a helper can leave it changed for its caller.
 */
#include "content/ChinaBuildings.h"

#include <cmath>

#include "content/BuildingKit.h"
#include "content/Palette.h"

namespace tg {
namespace {

using namespace palette::china;
using palette::kNightWindow;
using palette::kWindowDark;

// Outward directions of the walls, passed to Door and Pane to say which way they face.
const Vec3 kF{0, 0, -1}, kR{1, 0, 0}, kL{-1, 0, 0};
const Color kLanternRed{0.9f, 0.16f, 0.12f, 1};

// A temple roof: hipped, eaves curving up at the corners, a gold ridge.
void Roof(BuildingKit& k, const Vec3& base, float w, float d, float h, const Color& tiles = kJade) {
    // The base is the centre of the eaves, at the height where the walls end. The body colour is
    // left at gold, so callers set a colour before their next shape.
    k.body.SetColor(tiles);
    k.body.FlaredRoof(base, w, d, h, w * 0.45f, h * 0.42f, h * 0.08f);
    k.body.SetColor(kGold);
    // The ridge bar is 0.47w long, and the two end blocks sit at 0.235w either side, exactly on
    // its ends. The blocks reach 1.17h, so the roof is a little taller than h.
    k.body.Box(base + Vec3(0, h, 0), {w * 0.47f, h * 0.12f, h * 0.12f});
    for (float sx : {-1.0f, 1.0f})
        k.body.Box(base + Vec3(sx * w * 0.235f, h * 1.06f, 0), {h * 0.14f, h * 0.22f, h * 0.14f});
}

// A round roof of the same kind, for round halls and pavilions.
void RoundRoof(BuildingKit& k, const Vec3& base, float r, float h, int sides, const Color& tiles) {
    k.body.SetColor(tiles);
    // Two stacked cones give the curved outline: the lower drops 0.45r over 0.35h, the upper 0.55r
    // over 0.65h, so the roof is shallow at the eaves and steeper towards the point. Both meet at
    // 0.55r, which must stay equal.
    k.body.Cylinder(base, r, r * 0.55f, h * 0.35f, sides);
    k.body.Cylinder(base + Vec3(0, h * 0.35f, 0), r * 0.55f, 0, h * 0.65f, sides);
}

// A red hall: walls between red columns, lattice windows that glow at night.
void Hall(BuildingKit& k, const Vec3& base, const Vec3& size, int bays) {
    k.body.SetColor(kRed);
    k.body.Box(base + Vec3(0, size.y / 2, 0), size);
    k.body.SetColor(kRedDark);
    // One more column than bays, so both corners get one. With a width of 0.6 and 4 bays they
    // stand at x -0.3, -0.15, 0, 0.15 and 0.3.
    for (int i = 0; i <= bays; ++i) {
        // Multiplying by i before dividing keeps this in floating point; i / bays on its own would
        // be an integer division.
        float x = -size.x / 2 + size.x * i / bays;
        k.body.Box(base + Vec3(x, size.y / 2, -size.z / 2 - 0.01f), {0.03f, size.y, 0.03f});
    }
    // Windows take 0.6 of a bay's width, so they stay between the columns: 0.6 / 4 * 0.6 = 0.09.
    // The back wall gets none.
    k.WindowGrid(base + Vec3(0, size.y * 0.55f, 0), {size.x, size.y * 0.7f, size.z}, 1, bays,
                 {size.x / bays * 0.6f, size.y * 0.45f}, kGold,
                 BuildingKit::kFront | BuildingKit::kLeft | BuildingKit::kRight, 0.85f);
}

// A stone terrace of `steps` steps, each a little smaller.
float Terrace(BuildingKit& k, float w, float d, int steps, float stepH) {
    for (int i = 0; i < steps; ++i) {
        // Each step loses 0.06 of the full width and depth, which leaves a ledge of 0.03 on every
        // side.
        float s = 0.06f * i;
        k.body.SetColor(i % 2 ? kWall : kStone);
        k.body.Box({0, stepH * (i + 0.5f), 0}, {w - s, stepH, d - s});
    }
    // The height of the top surface, on which the caller stands its halls: 3 steps of 0.06 give
    // 0.18.
    return stepH * steps;
}

// A storey of a pagoda: a body, a band of windows and flared eaves over it.
void PagodaStorey(BuildingKit& k, float y, float size, float h, const Color& wall, int sides) {
    // Here h is the distance to the next storey's floor, not the height of everything drawn. The
    // eaves start below the top of the wall and end at about 1.17h, inside the storey above, which
    // hides the joint. Four sides use boxes; other counts use cylinders.
    if (sides == 4) {
        k.body.SetColor(wall);
        k.body.Box({0, y + h * 0.45f, 0}, {size, h * 0.9f, size});
        k.WindowGrid({0, y + h * 0.45f, 0}, {size, h * 0.5f, size}, 1, 3, {size / 5, h * 0.34f},
                     kGold, BuildingKit::kAllSides, 0.8f);
        k.body.SetColor(kJade);
        k.body.FlaredRoof({0, y + h * 0.85f, 0}, size + 0.16f, size + 0.16f, h * 0.32f, 0,
                          h * 0.12f, h * 0.04f);
    } else {
        k.body.SetColor(wall);
        // The turn of 22.5 degrees is half of an octagon's 45-degree step. Wall, dark band and
        // glow all take the same turn so that their faces line up.
        k.body.Cylinder({0, y, 0}, size / 2, size / 2 * 0.96f, h * 0.9f, sides, true, true, 22.5f);
        k.body.SetColor(kRedDark);
        k.body.Cylinder({0, y + h * 0.25f, 0}, size / 2 * 1.01f, size / 2 * 1.0f, h * 0.35f, sides,
                        false, false, 22.5f);
        k.lights.SetColor(kNightWindow);
        // The radii grow outwards from wall to band (1.01) to glow (1.03), so that each layer lies
        // in front of the last instead of inside it.
        k.lights.Cylinder({0, y + h * 0.3f, 0}, size / 2 * 1.03f, size / 2 * 1.02f, h * 0.22f,
                          sides, false, false, 22.5f);
        RoundRoof(k, {0, y + h * 0.82f, 0}, size / 2 + 0.09f, h * 0.36f, sides, kJadeDark);
    }
}

void Spire(BuildingKit& k, const Vec3& base, float h) {
    k.body.SetColor(kGold);
    k.body.Cylinder(base, 0.02f, 0.012f, h, 6);
    // Three rings at 0.2, 0.38 and 0.56 of the height, with radii 0.04, 0.032 and 0.024. Only
    // their heights follow h; the radii are fixed, so a short spire looks stouter.
    for (int i = 0; i < 3; ++i)
        k.body.Cylinder(base + Vec3(0, h * (0.2f + 0.18f * i), 0), 0.04f - 0.008f * i,
                        0.04f - 0.008f * i, 0.015f, 8);
    k.body.Sphere(base + Vec3(0, h, 0), 0.03f, 7, 4);
}

void Tier1(BuildingKit& k) {  // cottage with a curved roof
    k.body.SetColor(kStone);
    k.body.Box({0, 0.015f, 0.02f}, {0.44f, 0.03f, 0.36f});
    k.body.SetColor(kWall);
    // The wall spans y 0.03 to 0.21, from the top of the stone base to the roof's base height.
    k.body.Box({0, 0.12f, 0.02f}, {0.36f, 0.18f, 0.28f});
    Roof(k, {0, 0.21f, 0.02f}, 0.46f, 0.38f, 0.13f, kTile);
    // The front wall lies at z 0.02 - 0.28 / 2 = -0.12, which is the z of the door and the pane.
    // Moving or resizing a wall means moving these too.
    k.Door({-0.06f, 0.03f, -0.12f}, kF, {0.08f, 0.13f}, kRed);
    k.Pane({0.09f, 0.13f, -0.12f}, kF, {0.07f, 0.06f}, kRed, true);
}

void Tier2(BuildingKit& k) {  // house behind a walled yard and a gate
    k.body.SetColor(kWall);
    k.body.Box({0, 0.13f, 0.14f}, {0.46f, 0.26f, 0.26f});
    Roof(k, {0, 0.26f, 0.14f}, 0.56f, 0.36f, 0.14f, kTile);
    k.Door({0, 0, 0.01f}, kF, {0.08f, 0.16f}, kRed);
    k.WindowGrid({0, 0.15f, 0.14f}, {0.46f, 0.12f, 0.26f}, 1, 3, {0.07f, 0.06f}, kRed,
                 BuildingKit::kFront);
    // Yard wall with a small gate roof.
    k.body.SetColor(kWall);
    // The two wall pieces end at x -0.07 and 0.07, leaving a gap of 0.14 for the gate posts at
    // -0.06 and 0.06.
    k.body.Box({-0.17f, 0.06f, -0.26f}, {0.2f, 0.12f, 0.03f});
    k.body.Box({0.17f, 0.06f, -0.26f}, {0.2f, 0.12f, 0.03f});
    k.body.SetColor(kTile);
    k.body.Box({-0.17f, 0.125f, -0.26f}, {0.22f, 0.02f, 0.06f});
    k.body.Box({0.17f, 0.125f, -0.26f}, {0.22f, 0.02f, 0.06f});
    k.body.SetColor(kRed);
    for (float x : {-0.06f, 0.06f}) k.body.Box({x, 0.08f, -0.26f}, {0.025f, 0.16f, 0.025f});
    // The posts are 0.16 tall, so the gate roof rests on their tops.
    Roof(k, {0, 0.16f, -0.26f}, 0.2f, 0.1f, 0.06f, kJade);
}

void Tier3(BuildingKit& k) {  // house with a moon gate and bamboo
    k.body.SetColor(kWall);
    k.body.Box({-0.1f, 0.15f, 0.14f}, {0.42f, 0.3f, 0.3f});
    Roof(k, {-0.1f, 0.3f, 0.14f}, 0.52f, 0.4f, 0.15f, kJadeDark);
    k.Door({-0.16f, 0, -0.01f}, kF, {0.08f, 0.16f}, kRed);
    k.Pane({0.0f, 0.17f, -0.01f}, kF, {0.08f, 0.07f}, kRed, true);
    // A wall with a round opening.
    k.body.SetColor(kWall);
    k.body.Box({0.1f, 0.12f, -0.24f}, {0.5f, 0.24f, 0.04f});
    k.body.SetColor(kTile);
    k.body.Box({0.1f, 0.25f, -0.24f}, {0.52f, 0.025f, 0.07f});
    k.body.SetColor(kWindowDark);
    k.body.Push();
    // A cylinder stands along y, so it is tipped by -90 degrees to lie as a disc facing the
    // viewer. It starts at z -0.263, just in front of the wall's face at -0.26. Pop then restores
    // the upright axes for the bamboo.
    k.body.Translate({0.1f, 0.12f, -0.263f});
    k.body.RotateX(-90);
    k.body.Cylinder({0, 0, 0}, 0.085f, 0.085f, 0.006f, 12);
    k.body.Pop();
    k.body.SetColor(kBamboo);
    for (int i = 0; i < 4; ++i)
        k.body.Cylinder({0.26f + 0.03f * (i % 2), 0, 0.05f + 0.06f * i}, 0.012f, 0.01f,
                        0.36f + 0.05f * (i % 3), 5);
    k.body.SetColor(palette::kLeaf);
    // The leaves repeat the stalks' i % 2 and i % 3 offsets and start 0.06 below each stalk's top,
    // so both loops have to change together.
    for (int i = 0; i < 4; ++i)
        k.body.Cylinder({0.26f + 0.03f * (i % 2), 0.3f + 0.05f * (i % 3), 0.05f + 0.06f * i},
                        0.045f, 0, 0.1f, 4, true, true, 45.0f * i);
}

void Tier4(BuildingKit& k) {  // two storeys, double eaves
    k.body.SetColor(kStone);
    k.body.Box({0, 0.02f, 0.04f}, {0.56f, 0.04f, 0.46f});
    k.body.SetColor(kWall);
    k.body.Box({0, 0.15f, 0.04f}, {0.5f, 0.22f, 0.4f});
    k.WindowGrid({0, 0.16f, 0.04f}, {0.5f, 0.14f, 0.4f}, 1, 3, {0.08f, 0.08f}, kRed);
    // This roof is only 0.07 high and serves as a skirt of eaves. The upper hall starts at 0.3,
    // inside its span of 0.26 to 0.33, so no gap shows.
    Roof(k, {0, 0.26f, 0.04f}, 0.6f, 0.5f, 0.07f, kJade);
    Hall(k, {0, 0.3f, 0.06f}, {0.36f, 0.18f, 0.28f}, 3);
    Roof(k, {0, 0.48f, 0.06f}, 0.48f, 0.4f, 0.14f, kJade);
    k.Door({0, 0.04f, -0.16f}, kF, {0.08f, 0.14f}, kRed);
}

void Tier5(BuildingKit& k) {  // teahouse with lanterns
    k.body.SetColor(kStone);
    k.body.Box({0, 0.02f, 0}, {0.7f, 0.04f, 0.5f});
    Hall(k, {0, 0.04f, 0.03f}, {0.6f, 0.28f, 0.4f}, 4);
    k.Door({0, 0.04f, -0.17f}, kF, {0.1f, 0.18f}, kWood);
    Roof(k, {0, 0.32f, 0.03f}, 0.76f, 0.56f, 0.18f, kJade);
    k.body.SetColor(kGold);
    k.body.Box({0, 0.28f, -0.2f}, {0.18f, 0.05f, 0.01f});
    for (float x : {-0.26f, 0.26f}) {
        k.body.SetColor(kGold);
        // The short gold hanger and the lantern share x and z, close to the front edge of the
        // eaves at z 0.03 - 0.28 = -0.25.
        k.body.Box({x, 0.29f, -0.26f}, {0.004f, 0.04f, 0.004f});
        k.Lantern({x, 0.24f, -0.26f}, 0.07f, kLanternRed);
    }
}

void Tier6(BuildingKit& k) {  // hexagonal pavilion
    k.body.SetColor(kStone);
    k.body.Cylinder({0, 0, 0}, 0.36f, 0.36f, 0.08f, 6, true, true, 30);
    k.body.SetColor(kWall);
    k.body.Cylinder({0, 0.08f, 0}, 0.31f, 0.31f, 0.04f, 6, true, true, 30);
    k.body.SetColor(kRed);
    for (int i = 0; i < 6; ++i) {
        // The posts stand at 30, 90, 150 degrees and so on. The hexagonal slabs and roof are
        // turned by 30 degrees to match, so posts and corner tips fall on corners.
        float a = glm::radians(30.0f + 60.0f * i);
        k.body.Cylinder({0.26f * std::cos(a), 0.12f, 0.26f * std::sin(a)}, 0.022f, 0.022f, 0.32f,
                        6);
    }
    k.body.SetColor(kRedDark);
    // The ring beam spans 0.4 to 0.45 and swallows the post tops, which end at 0.44; the roof
    // starts on its upper face.
    k.body.Cylinder({0, 0.4f, 0}, 0.29f, 0.29f, 0.05f, 6, true, true, 30);
    k.body.SetColor(kJade);
    k.body.Cylinder({0, 0.45f, 0}, 0.4f, 0.24f, 0.08f, 6, true, true, 30);
    k.body.Cylinder({0, 0.53f, 0}, 0.24f, 0, 0.3f, 6, true, true, 30);
    k.body.SetColor(kGold);
    for (int i = 0; i < 6; ++i) {  // upturned corner tips
        float a = glm::radians(30.0f + 60.0f * i);
        k.body.Box({0.41f * std::cos(a), 0.5f, 0.41f * std::sin(a)}, {0.03f, 0.05f, 0.03f});
    }
    Spire(k, {0, 0.82f, 0}, 0.1f);
    k.Lantern({0, 0.33f, 0}, 0.08f, kLanternRed);
}

void Tier7(BuildingKit& k) {  // gateway arch before a hall
    k.body.SetColor(kStone);
    k.body.Box({0, 0.02f, 0.02f}, {0.8f, 0.04f, 0.72f});
    Hall(k, {0, 0.04f, 0.18f}, {0.56f, 0.26f, 0.28f}, 4);
    Roof(k, {0, 0.3f, 0.18f}, 0.7f, 0.42f, 0.18f, kJade);
    // The archway: four red posts, three roofs, a gold board.
    k.body.SetColor(kRed);
    // The posts run from the terrace top at 0.04 up to 0.58. The middle roof at 0.6 sits above
    // them, while the lower side roofs at 0.5 cover the gaps between the outer and inner pairs.
    for (float x : {-0.3f, -0.11f, 0.11f, 0.3f})
        k.body.Box({x, 0.31f, -0.24f}, {0.04f, 0.54f, 0.04f});
    k.body.SetColor(kRedDark);
    k.body.Box({0, 0.46f, -0.24f}, {0.64f, 0.04f, 0.05f});
    k.body.SetColor(kGold);
    k.body.Box({0, 0.53f, -0.245f}, {0.14f, 0.09f, 0.03f});
    Roof(k, {0, 0.6f, -0.24f}, 0.3f, 0.12f, 0.09f, kJade);
    Roof(k, {-0.21f, 0.5f, -0.24f}, 0.22f, 0.1f, 0.07f, kJade);
    Roof(k, {0.21f, 0.5f, -0.24f}, 0.22f, 0.1f, 0.07f, kJade);
}

void Tier8(BuildingKit& k) {  // three-storey tower
    k.body.SetColor(kStone);
    k.body.Box({0, 0.04f, 0}, {0.6f, 0.08f, 0.6f});
    const float sizes[] = {0.44f, 0.36f, 0.28f};
    float y = 0.08f;
    for (int i = 0; i < 3; ++i) {
        Hall(k, {0, y, 0}, {sizes[i], 0.2f, sizes[i]}, 3);
        k.body.SetColor(kJade);
        // Only the top storey gets the tall roof with a ridge; the lower two get plain eaves 0.09
        // high.
        float h = i == 2 ? 0.2f : 0.09f;
        if (i == 2)
            Roof(k, {0, y + 0.2f, 0}, sizes[i] + 0.18f, sizes[i] + 0.18f, h);
        else
            k.body.FlaredRoof({0, y + 0.2f, 0}, sizes[i] + 0.18f, sizes[i] + 0.18f, h, 0, 0.035f,
                              0.01f);
        // The floors come out at 0.08, 0.34 and 0.6. A lower storey adds 0.26 while its eaves
        // reach 0.29, so the next hall starts 0.03 inside them. The last pass adds only the wall
        // and leaves y at 0.8, the base of the top roof.
        y += 0.2f + (i == 2 ? 0 : 0.06f);
    }
    // The top roof ends at y + 0.2, so the spire begins 0.02 inside it.
    Spire(k, {0, y + 0.18f, 0}, 0.12f);
}

void Tier9(BuildingKit& k) {  // drum tower on a brick platform
    k.body.SetColor(kTile);
    k.body.Frustum({0, 0, 0.02f}, {0.84f, 0.7f}, {0.76f, 0.62f}, 0.38f);
    k.body.SetColor(kStone);
    k.body.Box({0, 0.39f, 0.02f}, {0.78f, 0.02f, 0.64f});
    k.Door({0, 0, -0.325f}, kF, {0.16f, 0.22f}, kWindowDark, false);
    k.body.SetColor(kTile);
    k.body.Push();
    k.body.Translate({0, 0.22f, -0.328f});
    k.body.RotateX(-90);
    // The disc is centred on the top edge of the door at 0.22, and its radius of 0.08 is half the
    // door's width, so the two have to change together.
    k.body.Cylinder({0, 0, 0}, 0.08f, 0.08f, 0.004f, 10);
    k.body.Pop();
    Hall(k, {0, 0.4f, 0.02f}, {0.52f, 0.22f, 0.38f}, 5);
    Roof(k, {0, 0.62f, 0.02f}, 0.66f, 0.52f, 0.08f);
    Hall(k, {0, 0.68f, 0.02f}, {0.4f, 0.12f, 0.28f}, 3);
    Roof(k, {0, 0.8f, 0.02f}, 0.58f, 0.44f, 0.2f);
    k.body.SetColor(kRed);
    k.body.Push();
    // Tipped forward like the disc below: the drum starts at z -0.19 and is 0.03 thick towards the
    // viewer, ahead of the hall's front wall at -0.17.
    k.body.Translate({0, 0.52f, -0.19f});
    k.body.RotateX(-90);
    k.body.Cylinder({0, 0, 0}, 0.07f, 0.07f, 0.03f, 10);
    k.body.Pop();
}

void Tier10(BuildingKit& k) {  // landmark: the round hall of prayer on three marble rings
    float y = 0;
    const float rings[] = {0.44f, 0.37f, 0.3f};
    // Each ring rises 0.08, so the hall starts at y 0.24. The white rim of a lower ring surrounds
    // the foot of the next.
    for (float r : rings) {
        k.body.SetColor(kStone);
        k.body.Cylinder({0, y, 0}, r, r, 0.08f, 20);
        k.body.SetColor(kWall);
        k.body.Cylinder({0, y + 0.08f, 0}, r - 0.005f, r - 0.005f, 0.02f, 20, false, false);
        y += 0.08f;
    }
    k.body.SetColor(kWall);
    k.body.Box({0, 0.12f, -0.38f}, {0.1f, 0.04f, 0.12f});
    const float bodies[] = {0.24f, 0.19f, 0.14f};
    const float eaves[] = {0.33f, 0.27f, 0.21f};
    for (int i = 0; i < 3; ++i) {
        k.body.SetColor(kRed);
        k.body.Cylinder({0, y, 0}, bodies[i], bodies[i], 0.14f, 16);
        k.lights.SetColor(kNightWindow);
        // The glowing band is 0.004 wider than the red wall, so it shows in front of it; the gold
        // band higher up is offset for the same reason.
        k.lights.Cylinder({0, y + 0.03f, 0}, bodies[i] + 0.004f, bodies[i] + 0.004f, 0.07f, 16,
                          false, false);
        k.body.SetColor(kGold);
        k.body.Cylinder({0, y + 0.12f, 0}, bodies[i] + 0.005f, bodies[i] + 0.005f, 0.02f, 16, false,
                        false);
        y += 0.14f;
        k.body.SetColor(kJade);
        if (i < 2) {
            // The eaves narrow to 0.01 more than the next storey's radius, closing against its
            // wall. The i < 2 test also keeps bodies[i + 1] within the array.
            k.body.Cylinder({0, y, 0}, eaves[i], bodies[i + 1] + 0.01f, 0.08f, 16);
            // The eaves are 0.08 high but y rises by only 0.05, so the next wall begins inside
            // them. From 0.24, y goes to 0.43, 0.62 and finally 0.97.
            y += 0.05f;
        } else {
            k.body.Cylinder({0, y, 0}, eaves[i], 0.1f, 0.07f, 16);
            k.body.Cylinder({0, y + 0.07f, 0}, 0.1f, 0, 0.14f, 16);
            y += 0.21f;
        }
    }
    k.body.SetColor(kGold);
    // The centre is at 1.0 and the radius 0.04, so the ball reaches down over the roof's point at
    // 0.97.
    k.body.Sphere({0, y + 0.03f, 0}, 0.04f, 8, 5);
}

void Tier11(BuildingKit& k) {  // white octagonal pagoda
    k.body.SetColor(kStone);
    k.body.Cylinder({0, 0, 0}, 0.4f, 0.4f, 0.08f, 8, true, true, 22.5f);
    float y = 0.08f;
    for (int i = 0; i < 5; ++i) {
        // Storeys shrink from 0.44 wide and 0.22 high to 0.22 wide and 0.16 high. The heights add
        // up to 0.95, so y ends at 1.03.
        float size = 0.44f - 0.055f * i, h = 0.22f - 0.015f * i;
        PagodaStorey(k, y, size, h, kWall, 8);
        y += h;
    }
    Spire(k, {0, y + 0.05f, 0}, 0.16f);
}

void Tier12(BuildingKit& k) {  // palace hall on a three-step terrace
    float y = Terrace(k, 0.88f, 0.72f, 3, 0.06f);
    k.body.SetColor(kStone);
    // The stair block is y tall and centred at y / 2, so it follows the terrace if the number or
    // height of its steps changes.
    k.body.Box({0, y / 2, -0.4f}, {0.16f, y, 0.1f});
    // An odd number of bays puts a bay rather than a column on the centre line, behind the door.
    Hall(k, {0, y, 0.02f}, {0.62f, 0.28f, 0.4f}, 7);
    Roof(k, {0, y + 0.28f, 0.02f}, 0.78f, 0.56f, 0.08f);
    Hall(k, {0, y + 0.34f, 0.02f}, {0.5f, 0.1f, 0.3f}, 5);
    Roof(k, {0, y + 0.44f, 0.02f}, 0.74f, 0.5f, 0.26f);
    k.Door({0, y, -0.18f}, kF, {0.1f, 0.2f}, kGold);
}

void Tier13(BuildingKit& k) {  // landmark: the gate tower on its red wall
    k.body.SetColor(kRed);
    k.body.Frustum({0, 0, 0.04f}, {0.9f, 0.56f}, {0.84f, 0.5f}, 0.4f);
    k.body.SetColor(kTile);
    k.body.Box({0, 0.02f, 0.04f}, {0.92f, 0.04f, 0.58f});
    for (float x : {-0.26f, 0.0f, 0.26f}) {
        // Comparing a float with 0 works here because x comes straight from the list. The middle
        // gate is 0.12 by 0.18, the side ones 0.09 by 0.135.
        float w = x == 0 ? 0.12f : 0.09f;
        k.Door({x, 0.04f, -0.235f}, kF, {w, w * 1.5f}, kWindowDark, false);
    }
    k.body.SetColor(kStone);  // white balustrade
    k.body.Box({0, 0.41f, 0.04f}, {0.86f, 0.02f, 0.52f});
    // The wall ends at 0.4 and the slab on it at 0.42, which is the floor for both the balustrade
    // and the hall.
    k.Parapet({0, 0.42f, 0.04f}, 0.84f, 0.5f, 0.04f, 0.015f, kStone);
    Hall(k, {0, 0.42f, 0.06f}, {0.64f, 0.22f, 0.34f}, 9);
    Roof(k, {0, 0.64f, 0.06f}, 0.8f, 0.5f, 0.08f);
    Hall(k, {0, 0.7f, 0.06f}, {0.52f, 0.1f, 0.26f}, 7);
    Roof(k, {0, 0.8f, 0.06f}, 0.76f, 0.44f, 0.26f);
    for (float x : {-0.22f, 0.0f, 0.22f}) k.Lantern({x, 0.54f, -0.14f}, 0.07f, kLanternRed);
    k.body.SetColor(kGold);
    k.body.Box({0, 0.3f, -0.245f}, {0.12f, 0.08f, 0.01f});
}

void Tier14(BuildingKit& k) {  // palace court: a great hall and side halls on a terrace
    float y = Terrace(k, 0.9f, 0.86f, 2, 0.07f);
    Hall(k, {0, y, 0.14f}, {0.56f, 0.3f, 0.34f}, 7);
    Roof(k, {0, y + 0.3f, 0.14f}, 0.72f, 0.5f, 0.08f);
    Hall(k, {0, y + 0.36f, 0.14f}, {0.46f, 0.14f, 0.26f}, 5);
    Roof(k, {0, y + 0.5f, 0.14f}, 0.7f, 0.46f, 0.3f);
    for (float x : {-0.32f, 0.32f}) {
        // The inner walls of the side halls are at x -0.23 and 0.23, which keeps the middle of the
        // court open in front of the great hall.
        Hall(k, {x, y, -0.2f}, {0.18f, 0.2f, 0.28f}, 2);
        Roof(k, {x, y + 0.2f, -0.2f}, 0.26f, 0.38f, 0.13f);
    }
    k.body.SetColor(kGold);
    k.body.Box({0, y + 0.02f, -0.25f}, {0.1f, 0.04f, 0.1f});
    k.Lantern({0, y + 0.14f, -0.3f}, 0.07f, kLanternRed);
}

void Tier15(BuildingKit& k) {  // landmark: the great nine-eaved pagoda
    float y = Terrace(k, 0.9f, 0.9f, 3, 0.06f);
    for (int i = 0; i < 9; ++i) {
        // From 0.46 wide and 0.19 high at the bottom to 0.22 and 0.142 at the top. The nine
        // heights add up to 1.494, so y goes from 0.18 to 1.674.
        float size = 0.46f - 0.03f * i, h = 0.19f - 0.006f * i;
        PagodaStorey(k, y, size, h, i % 2 ? kRed : kRedDark, 4);
        y += h;
    }
    Spire(k, {0, y + 0.04f, 0}, 0.26f);
    for (float x : {-0.36f, 0.36f}) k.Lantern({x, 0.32f, -0.36f}, 0.07f, kLanternRed);
    k.body.SetColor(kRedDark);
    for (float x : {-0.36f, 0.36f}) k.body.Box({x, 0.25f, -0.36f}, {0.015f, 0.12f, 0.015f});
}

}  // namespace

// Tiers count from 1 and the table from 0. A tier outside 1 to kMaxTier leaves the kit as it was.
void ChinaBuildings::Build(int tier, BuildingKit& k) {
    using Fn = void (*)(BuildingKit&);
    // The order of the entries is the tier order. If kMaxTier grows without a new entry, the spare
    // slot is a null pointer that the range check would let through.
    static const Fn kTiers[kMaxTier] = {Tier1, Tier2,  Tier3,  Tier4,  Tier5,  Tier6,  Tier7, Tier8,
                                        Tier9, Tier10, Tier11, Tier12, Tier13, Tier14, Tier15};
    if (tier >= 1 && tier <= kMaxTier) kTiers[tier - 1](k);
}

}  // namespace tg
