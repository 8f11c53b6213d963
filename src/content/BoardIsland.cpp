/*
 * Makes an island as one body mesh with a second mesh for its night lights. Create picks the
 * colours and calls the country's function, which fills a BuildingKit with decoration; the ground
 * then joins the same body, and both meshes get a renderer. The country functions scatter things
 * through Edge, whose fixed seeds repeat the same layout each time. The body builder keeps the
 * last colour set, and kit parts such as Palm and Tree change it, so a colour must be set again
 * after calling them.
 */
#include "content/BoardIsland.h"

#include <random>
#include <string>

#include "content/BuildingKit.h"
#include "content/IslandShape.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace tg {
namespace {

// Places round the board's edge: a ring between the tiles and the island's rim.
struct Edge {
    // Each draw moves the generator on, so adding or removing one changes the values drawn later
    // from the same Edge.
    std::minstd_rand rng;
    explicit Edge(unsigned seed) : rng(seed) {}
    float U() { return std::uniform_real_distribution<float>(0, 1)(rng); }
    // A point on the strip outside the tiles; `side` 0 back, 1 left, 2 right, 3 front.
    Vec3 On(int side, float along) {
        // The tiles end at 2 and the island at 2.7, so an offset of 2.42 to 2.57 stays between
        // them. `along` from 0 to 1 maps to -2.4 to 2.4; 0.1 gives -1.92.
        float off = 2.42f + U() * 0.15f;
        float t = (along - 0.5f) * 2 * 2.4f;
        switch (side) {
            case 0:
                return {t, 0, off};
            case 1:
                return {-off, 0, t};
            case 2:
                return {off, 0, t};
            default:
                return {t, 0, -off};
        }
    }
};

void Egypt(BuildingKit& k) {
    using namespace palette::egypt;
    Edge e(3);
    for (int i = 0; i < 5; ++i) k.Palm(e.On(1, 0.1f + 0.2f * i), 0.6f + 0.25f * e.U());
    for (int i = 0; i < 4; ++i) k.Palm(e.On(2, 0.15f + 0.22f * i), 0.55f + 0.25f * e.U());
    k.body.SetColor(kSandLight);
    k.body.Frustum({-1.6f, 0, 2.45f}, {0.5f, 0.5f}, {0, 0}, 0.42f);
    k.body.Frustum({-0.9f, 0, 2.5f}, {0.32f, 0.32f}, {0, 0}, 0.26f);
    // An oasis pool at the back.
    k.body.SetColor({0.2f, 0.62f, 0.72f, 1});
    // The water's top is at 0.02 and that of the wider sand disc below at 0.01, so the sand shows
    // only as a rim 0.06 wide.
    k.body.Cylinder({1.3f, 0.0f, 2.48f}, 0.3f, 0.3f, 0.02f, 10);
    k.body.SetColor(kSandLight);
    k.body.Cylinder({1.3f, -0.01f, 2.48f}, 0.36f, 0.36f, 0.02f, 10);
    k.Palm({1.8f, 0, 2.5f}, 0.65f);
    for (int i = 0; i < 6; ++i)
        IslandShape::Rock(k.body, e.On(3, e.U()), 0.12f + 0.1f * e.U(), kSandDark, 40 + i);
}

void Usa(BuildingKit& k) {
    using namespace palette::usa;
    Edge e(5);
    for (int i = 0; i < 5; ++i)
        k.Tree(e.On(1, 0.1f + 0.2f * i), 0.55f + 0.3f * e.U(),
               i % 2 ? palette::kLeaf : palette::kLeafDark);
    for (int i = 0; i < 5; ++i)
        k.Conifer(e.On(2, 0.1f + 0.2f * i), 0.6f + 0.35f * e.U(), palette::kLeafDark);
    for (int i = 0; i < 6; ++i)
        k.Tree(e.On(0, 0.08f + 0.17f * i), 0.5f + 0.4f * e.U(), palette::kLeaf);
    // A road along the front with lamp posts.
    k.body.SetColor({0.34f, 0.36f, 0.4f, 1});
    k.body.Box({0, 0.005f, -2.42f}, {5.2f, 0.01f, 0.34f});
    k.body.SetColor(kWhite);
    // The dashes stand on the road's top at 0.01 and rise to 0.014, which keeps their upper faces
    // out of the road's plane.
    for (int i = 0; i < 9; ++i)
        k.body.Box({-2.2f + 0.55f * i, 0.012f, -2.42f}, {0.22f, 0.004f, 0.03f});
    for (int i = 0; i < 4; ++i) k.LampPost({-1.8f + 1.2f * i, 0, -2.2f}, 0.4f);
}

void China(BuildingKit& k) {
    using namespace palette::china;
    Edge e(9);
    for (int i = 0; i < 4; ++i) k.Tree(e.On(1, 0.12f + 0.25f * i), 0.6f + 0.3f * e.U(), kBlossom);
    for (int i = 0; i < 4; ++i)
        k.Tree(e.On(2, 0.12f + 0.25f * i), 0.6f + 0.3f * e.U(),
               i % 2 ? kBlossom : palette::kLeafDark);
    // Bamboo groves at the back.
    k.body.SetColor(kBamboo);
    for (int i = 0; i < 24; ++i) {
        Vec3 p = e.On(0, e.U());
        k.body.Cylinder(p, 0.025f, 0.02f, 0.6f + 0.5f * e.U(), 5);
    }
    // A stone lantern and a little pavilion roof at the front corners.
    for (float x : {-2.35f, 2.35f}) {
        // Set afresh for each corner, because the roof and the lantern leave other colours on the
        // body.
        k.body.SetColor(kStone);
        k.body.Box({x, 0.12f, -2.35f}, {0.12f, 0.24f, 0.12f});
        k.body.SetColor(kJade);
        k.body.FlaredRoof({x, 0.24f, -2.35f}, 0.26f, 0.26f, 0.12f, 0, 0.04f, 0.01f);
        // The pillar's front face is at z = -2.41, so the lantern's centre hangs just in front of
        // it.
        k.Lantern({x, 0.15f, -2.42f}, 0.07f, kRed);
    }
}

}  // namespace

GameObject* BoardIsland::Create(Country country, Transform* parent) {
    BuildingKit kit;
    // USA and None keep both defaults, and China keeps the earth colour. None adds no decoration
    // and yields a bare island.
    Color ground = palette::usa::kGround, earth{0.56f, 0.42f, 0.3f, 1};
    switch (country) {
        case Country::Egypt:
            ground = palette::egypt::kGround;
            earth = palette::egypt::kSandDark;
            Egypt(kit);
            break;
        case Country::USA:
            Usa(kit);
            break;
        case Country::China:
            ground = palette::china::kGround;
            China(kit);
            break;
        case Country::None:
            break;
    }
    IslandShape::Floating(kit.body, kHalfWidth, ground, earth, 21u + static_cast<unsigned>(country),
                          3.2f);
    std::string name = "BoardIsland_" + std::string(CountryName(country));
    GameObject* island = GameObject::Create(name, parent);
    island->AddComponent<MeshRenderer>(kit.body.Build(name),
                                       Material::Create(ShaderKind::Lit, Color::White(), name));
    // Made even when the decoration added no lights, as for Egypt, so the child can be found by
    // name for each country. It starts switched off, and the caller decides when to show it.
    GameObject* lights = GameObject::Create("NIGHT_LIGHT", island->transform());
    lights->SetActive(false);
    auto* glow =
        lights->AddComponent<MeshRenderer>(kit.lights.Build(name + "_NIGHT_LIGHT"),
                                           Material::Create(ShaderKind::Unlit, Color::White()));
    glow->SetCastShadows(false);
    return island;
}

}  // namespace tg
