/*
 * Builds a whole board under one root and hands back pointers to the parts a caller may want to
 * reach. Sky and island come first, then the tiles with their buildings, the sun and the camera.
 * `night` picks the colours, the sun's angle, the building lights and the bloom. Besides making
 * objects it writes the sky and ambient colours in RenderSettings, which are shared, so the board
 * made last decides them.
 */
#include "content/BoardDiorama.h"

#include <string>

#include "content/BoardIsland.h"
#include "content/Buildings.h"
#include "content/Sky.h"
#include "content/TileSlab.h"
#include "engine/core/GameObject.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace tg {

BoardDiorama::Parts BoardDiorama::Create(Country country, const std::array<int, 16>& tiers,
                                         bool night) {
    Parts p;
    p.root = GameObject::Create("Board");
    GameObject* sky = Sky::Create(p.root->transform());
    if (night)
        sky->GetComponent<MeshRenderer>()->material()->SetColor("_TintColor",
                                                                {0.22f, 0.24f, 0.46f, 1});
    BoardIsland::Create(country, p.root->transform());
    GameObject* anchor = GameObject::Create("TileAnchor", p.root->transform());
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            // Tile (2, 1) gets index 9 and sits at x = 0.5, z = -0.5; taking off 1.5 centres the
            // four rows and columns on the anchor.
            std::size_t k = static_cast<std::size_t>(i * 4 + j);
            GameObject* tile = TileSlab::Create(
                "Tile_" + std::to_string(i) + "_" + std::to_string(j), anchor->transform());
            tile->transform()->SetLocalPosition({i - 1.5f, 0, j - 1.5f});
            GameObject* building = GameObject::Create("Block", tile->transform());
            building->transform()->SetLocalPosition({0, TileSlab::kHeight, 0});
            BuildTierModel(country, tiers[k], building->transform());
            // Set for day as well as night, so the result does not depend on the state the model
            // came in.
            if (Transform* lights = building->transform()->Find("NIGHT_LIGHT"))
                lights->gameObject()->SetActive(night);
            p.tiles[k] = tile;
            // Stored for tier 0 too, so an empty tile still has an anchor.
            p.anchors[k] = building;
        }

    GameObject* sunObj = GameObject::Create("Sun", p.root->transform());
    sunObj->transform()->SetEulerAngles(night ? Vec3(28, 60, 0) : Vec3(50, 20, 0));
    p.sun = sunObj->AddComponent<Light>();
    p.sun->SetShadows(LightShadows::Soft);
    p.sun->SetShadowStrength(0.7f);
    RenderSettings::skyTopColor =
        night ? Color{0.05f, 0.07f, 0.18f, 1} : Color{0.33f, 0.56f, 0.86f, 1};
    RenderSettings::skyHorizonColor =
        night ? Color{0.22f, 0.2f, 0.36f, 1} : Color{0.8f, 0.9f, 0.97f, 1};
    RenderSettings::skyBottomColor = RenderSettings::skyHorizonColor;
    if (night) {
        p.sun->SetColor({0.45f, 0.52f, 0.85f, 1});
        p.sun->SetIntensity(0.45f);
        RenderSettings::ambientLight = {0.2f, 0.22f, 0.36f, 1};
    } else {
        p.sun->SetColor({1.0f, 0.96f, 0.88f, 1});
        p.sun->SetIntensity(0.95f);
        RenderSettings::ambientLight = {0.5f, 0.52f, 0.6f, 1};
    }

    // The play view: high over one corner of the board, looking down at its middle.
    GameObject* rig = GameObject::Create("CameraAnchor", p.root->transform());
    // The turn takes the camera from facing a side to facing a corner: its 8.7 of distance becomes
    // about 6.15 along x and along z.
    rig->transform()->SetEulerAngles({0, -45, 0});
    GameObject* camObj = GameObject::Create("Main Camera", rig->transform());
    camObj->SetTag("MainCamera");
    camObj->transform()->SetLocalPosition({0, 12.6f, -8.7f});
    // Aimed only after the position is set, because the direction depends on where the camera
    // stands.
    camObj->transform()->LookAt({0, 0.35f, 0});
    p.camera = camObj->AddComponent<Camera>();
    p.camera->SetFieldOfView(38);
    p.camera->SetClipPlanes(0.3f, 1000);
    // The sky dome covers the whole view; clearing to a flat colour is cheaper than the
    // gradient it would hide.
    p.camera->SetClearFlags(CameraClearFlags::SolidColor);
    // Reads the horizon colour chosen above, so the sky colours must be set before the camera.
    p.camera->SetBackgroundColor(RenderSettings::skyHorizonColor);
    camObj->AddComponent<ColorGradeEffect>();
    camObj->AddComponent<BloomEffect>()->SetEnabled(night);
    return p;
}

}  // namespace tg
