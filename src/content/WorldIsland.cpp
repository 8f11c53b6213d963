/*
 * Builds one country's island as a single mesh with three child slots, each holding a medal.
 * Create shapes and colours the shore, lets Decorate plant trees into the same kit, and only then
 * turns the kit's body into the mesh; trees added later would be missing from it. Create and
 * NearSlot both read kSlots, so moving a place there moves the slot and the ground kept clear of
 * trees together.
 */
#include "content/WorldIsland.h"

#include <cmath>
#include <random>
#include <string>

#include "content/BuildingKit.h"
#include "content/IslandShape.h"
#include "content/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace tg {
namespace {

constexpr float kPi = 3.14159265f;
const Vec3 kSlots[3] = {{-1.55f, 0, -0.35f}, {0.0f, 0, 0.75f}, {1.55f, 0, -0.35f}};

std::shared_ptr<Mesh> MedalMesh() {
    static auto* mesh = new std::shared_ptr<Mesh>([] {
        MeshBuilder b;
        b.SetColor(palette::kSlabTop);
        b.Cylinder({0, 0, 0}, 0.42f, 0.38f, 0.08f, 10);
        b.SetColor(palette::kSlabSide);
        b.Box({0, 0.2f, 0}, {0.05f, 0.26f, 0.05f});
        b.SetColor({0.95f, 0.76f, 0.25f, 1});
        b.Push();
        b.Translate({0, 0.46f, 0});
        b.RotateX(90);
        // The quarter turn lays the cylinder's axis along z, so the disc faces the viewer;
        // starting at -0.025 centres its 0.05 thickness.
        b.Cylinder({0, -0.025f, 0}, 0.16f, 0.16f, 0.05f, 12);
        b.Pop();
        b.SetColor({0.85f, 0.25f, 0.25f, 1});
        b.Box({-0.06f, 0.3f, 0}, {0.05f, 0.12f, 0.02f});
        b.Box({0.06f, 0.3f, 0}, {0.05f, 0.12f, 0.02f});
        return b.Build("Medal");
    }());
    return *mesh;
}

// Close to a landmark's place, or in front of it (the map's camera looks from -z): trees
// there would hide the landmark.
bool NearSlot(const Vec3& p) {
    for (const Vec3& s : kSlots) {
        if (glm::length(Vec2(p.x - s.x, p.z - s.z)) < 1.0f) return true;
        // The strip in front has no near end: at x = 0, z = -2 a tree is refused because of the
        // middle slot at z = 0.75.
        if (p.z < s.z && std::abs(p.x - s.x) < 1.0f) return true;
    }
    return false;
}

// Trees of the country scattered over the island, clear of the landmark places.
void Decorate(BuildingKit& k, Country country, float top) {
    // The seed depends on the country alone, so an island looks the same each time it is built.
    std::minstd_rand rng(100u + static_cast<unsigned>(country));
    std::uniform_real_distribution<float> u(0, 1);
    // Refused spots use up a try but plant nothing, so a run of bad luck ends at 200 tries with
    // fewer than 14 trees instead of looping on.
    for (int placed = 0, tries = 0; placed < 14 && tries < 200; ++tries) {
        float a = 2 * kPi * u(rng), r = WorldIsland::kRadius * (0.35f + 0.5f * u(rng));
        Vec3 p{std::cos(a) * r, top, std::sin(a) * r};
        if (NearSlot(p)) continue;
        // Counted before the switch, so it starts at 1 there: odd trees are conifers on the USA
        // island, and every third one is dark-leaved in China.
        ++placed;
        float h = 0.55f + 0.35f * u(rng);
        switch (country) {
            case Country::Egypt:
                k.Palm(p, h * 1.2f);
                break;
            case Country::USA:
                if (placed % 2)
                    k.Conifer(p, h, palette::kLeafDark);
                else
                    k.Tree(p, h, palette::kLeaf);
                break;
            case Country::China:
                k.Tree(p, h, placed % 3 ? palette::china::kBlossom : palette::kLeafDark);
                break;
            case Country::None:
                break;
        }
    }
}

}  // namespace

WorldIsland::Parts WorldIsland::Create(Country country, Transform* parent) {
    // The USA ground also serves Country::None; the beach sand is the same for each country.
    Color ground = palette::usa::kGround, beach = palette::egypt::kSandLight;
    if (country == Country::Egypt) ground = palette::egypt::kGround;
    if (country == Country::China) ground = palette::china::kGround;
    BuildingKit kit;
    IslandShape::Shore(kit.body, kRadius, kHeight, ground, beach,
                       50u + static_cast<unsigned>(country));
    const float top = 0.07f + kHeight;
    Decorate(kit, country, top);

    Parts parts;
    std::string name = "WorldIsland_" + std::string(CountryName(country));
    parts.root = GameObject::Create(name, parent);
    parts.root->AddComponent<MeshRenderer>(kit.body.Build(name),
                                           Material::Create(ShaderKind::Lit, Color::White(), name));
    for (int j = 0; j < 3; ++j) {
        GameObject* slot =
            GameObject::Create("LandmarkSlot_" + std::to_string(j), parts.root->transform());
        slot->transform()->SetLocalPosition(kSlots[j] + Vec3(0, top, 0));
        parts.landmarkSlot[static_cast<std::size_t>(j)] = slot->transform();
        // The medal is a child of the slot, not the slot itself, so hiding it leaves the slot free
        // to hold the landmark.
        GameObject* medal = GameObject::Create("Medal_" + std::to_string(j), slot->transform());
        medal->AddComponent<MeshRenderer>(
            MedalMesh(), Material::Create(ShaderKind::Lit, Color::White(), "Medal"));
        parts.marker[static_cast<std::size_t>(j)] = medal;
    }
    return parts;
}

}  // namespace tg
