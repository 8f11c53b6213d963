/*
 * Turns a country and tier into renderers on a block. BuildTierModel checks its arguments, takes
 * the shared meshes from Cached, then fills the anchor's own renderer and that of its
 * "NIGHT_LIGHT" child. Cached runs the country's builder on a fresh BuildingKit the first time a
 * pair is asked for and keeps the results in a static table. MaxBuildingTier is the range check
 * that has to pass before the table is indexed.
 */
#include "content/Buildings.h"

#include <array>
#include <cctype>
#include <memory>
#include <string>

#include "content/BuildingKit.h"
#include "content/ChinaBuildings.h"
#include "content/EgyptBuildings.h"
#include "content/Palette.h"
#include "content/UsaBuildings.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextUtil.h"
#include "engine/render/MeshRenderer.h"

namespace tg {
namespace {

// The two halves of one building, kept apart so the glowing parts can be switched on their own.
struct BuildingMeshes {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Mesh> lights;
};

// Meshes are made once per (country, tier) and shared by every block; materials are not.
BuildingMeshes& Cached(Country country, int tier) {
    static auto* cache = new std::array<std::array<BuildingMeshes, 16>, 3>();
    // Neither index is checked here, so the caller must have ruled out None and tiers above the
    // country's highest; tier 15 still fits the 16 slots.
    auto& slot = (*cache)[static_cast<std::size_t>(country)][static_cast<std::size_t>(tier)];
    // A null body marks a pair not built yet, so body must be set for the cache to take effect.
    if (!slot.body) {
        BuildingKit kit;
        switch (country) {
            case Country::Egypt:
                EgyptBuildings::Build(tier, kit);
                break;
            case Country::USA:
                UsaBuildings::Build(tier, kit);
                break;
            case Country::China:
                ChinaBuildings::Build(tier, kit);
                break;
            case Country::None:
                break;
        }
        std::string name = std::string(CountryName(country)) + "_" + std::to_string(tier);
        slot.body = kit.body.Build(name);
        slot.lights = kit.lights.Build(name + "_NIGHT_LIGHT");
    }
    return slot;
}

}  // namespace

int MaxBuildingTier(Country country) {
    switch (country) {
        case Country::Egypt:
            return EgyptBuildings::kMaxTier;
        case Country::USA:
            return UsaBuildings::kMaxTier;
        case Country::China:
            return ChinaBuildings::kMaxTier;
        case Country::None:
            return 0;
    }
    return 0;
}

Country CountryFromName(std::string_view name) {
    std::string lower = ToLowerAscii(name);
    if (lower == "egypt") return Country::Egypt;
    if (lower == "usa") return Country::USA;
    if (lower == "china") return Country::China;
    return Country::None;
}

void BuildTierModel(Country country, int tier, Transform* anchor) {
    if (!anchor || tier <= 0) return;
    // None has a maximum of 0, so every positive tier of None stops here and does not reach
    // Cached.
    if (tier > MaxBuildingTier(country)) {
        Debug::LogWarning("Buildings: " + std::string(CountryName(country)) + " has no tier " +
                          std::to_string(tier));
        return;
    }
    const BuildingMeshes& meshes = Cached(country, tier);
    GameObject* go = anchor->gameObject();
    auto* body = go->GetComponent<MeshRenderer>();
    if (!body) body = go->AddComponent<MeshRenderer>();
    body->SetMesh(meshes.body);
    // A material of its own for each call lets one block be tinted without colouring others that
    // share the mesh.
    body->SetMaterial(Material::Create(ShaderKind::Lit, Color::White(), "Building"));

    Transform* lightT = anchor->Find("NIGHT_LIGHT");
    if (!lightT) {
        GameObject* made = GameObject::Create("NIGHT_LIGHT", anchor);
        // Only a newly made child is switched off; one found above keeps its state.
        made->SetActive(false);
        lightT = made->transform();
    }
    GameObject* light = lightT->gameObject();
    light->SetLayer(go->layer());
    auto* glow = light->GetComponent<MeshRenderer>();
    if (!glow) glow = light->AddComponent<MeshRenderer>();
    glow->SetMesh(meshes.lights);
    auto lit = Material::Create(ShaderKind::Unlit, Color::White(), "NightLight");
    glow->SetMaterial(lit);
    glow->SetCastShadows(false);
    glow->SetReceiveShadows(false);
}

}  // namespace tg
