/*
 * Stands a country's buildings in three rows on numbered tiles and saves one camera shot of them
 * as a PNG. RunGallery checks the country name, then has RunOffscreen start the engine around
 * Gallery::Render. Render takes ground, tiles, lights and camera from BuildScene, lets ShotFraming
 * place the camera, and reads the drawn pixels back for the PNG. The objects go into the active
 * scene and are not removed here.
 */
#include "content/Gallery.h"

#include <iostream>
#include <vector>

#include "content/Buildings.h"
#include "content/DigitMesh.h"
#include "content/OffscreenRun.h"
#include "content/Palette.h"
#include "content/ShotFraming.h"
#include "content/TileSlab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace tg {
namespace {

constexpr float kDx = 1.45f;

// The switch has no default, so a compiler can warn when a new country lacks a case; None falls
// out to the slab colour.
Color GroundColor(Country c) {
    switch (c) {
        case Country::Egypt:
            return palette::egypt::kGround;
        case Country::USA:
            return palette::usa::kGround;
        case Country::China:
            return palette::china::kGround;
        case Country::None:
            break;
    }
    return palette::kSlabSide;
}

GameObject* Solid(const std::string& name, std::shared_ptr<Mesh> mesh, ShaderKind shader) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<MeshRenderer>(std::move(mesh), Material::Create(shader, Color::White()));
    return g;
}

// Lays the tiers out in rows of five, lowest tiers in front; returns the camera (framed later).
Camera* BuildScene(Country country, bool night) {
    // Tier 0 gets a tile too, hence one more than the highest tier.
    const int count = MaxBuildingTier(country) + 1;

    MeshBuilder ground;
    ground.SetColor(GroundColor(country));
    ground.Box({0, -0.05f, 0}, {60, 0.1f, 60});
    // FrameAll skips the object named "Ground"; under another name this 60-unit box would be
    // framed as well and the buildings would shrink in the picture.
    Solid("Ground", ground.Build("Ground"), ShaderKind::Lit);

    // Three rows, the larger ones at the back; each row stands far enough behind the one in
    // front that the taller buildings there hide none of its numbers.
    constexpr int kRows = 3;
    std::vector<std::vector<GameObject*>> rows(kRows);
    for (int tier = 0, row = 0; row < kRows; ++row) {
        // The remainder goes to the back rows: 14 tiles give 4, 5 and 5, so the front row holds
        // tiers 0 to 3.
        int inRow = count / kRows + (row >= kRows - count % kRows ? 1 : 0);
        for (int col = 0; col < inRow; ++col, ++tier) {
            GameObject* tile = TileSlab::Create("Tile_" + std::to_string(tier), nullptr);
            // Centres the row on x = 0: four tiles stand at -2.175, -0.725, 0.725 and 2.175. The z
            // waits until the building heights are known.
            tile->transform()->SetPosition(
                {(static_cast<float>(col) - (inRow - 1) / 2.0f) * kDx, 0, 0});
            GameObject* anchor =
                GameObject::Create("Tier_" + std::to_string(tier), tile->transform());
            anchor->transform()->SetLocalPosition({0, TileSlab::kHeight, 0});
            BuildTierModel(country, tier, anchor->transform());
            if (Transform* lights = anchor->transform()->Find("NIGHT_LIGHT"))
                lights->gameObject()->SetActive(night);
            rows[static_cast<std::size_t>(row)].push_back(tile);
        }
    }
    MeshBuilder digits;
    digits.SetColor(night ? Color{0.9f, 0.9f, 0.95f, 1} : palette::kDigit);
    float z = 0;
    for (const auto& row : rows) {
        float tallest = 0;
        for (GameObject* tile : row) {
            Vec3 p = tile->transform()->position();
            tile->transform()->SetPosition({p.x, 0, z});
            // The tier is read back from the tile's name after the five characters of "Tile_", so
            // that prefix must not change on its own.
            int tier = std::stoi(tile->name().substr(5));
            DigitMesh::AddNumber(digits, tier, {p.x, 0.13f, z - 0.66f}, 0.2f);
            if (auto* r =
                    tile->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>())
                tallest = std::max(tallest, r->worldBounds().size().y);
        }
        // A row whose tallest building measures 2 puts the next row 1.5 + 1.9 = 3.4 further back.
        z += 1.5f + 0.95f * tallest;
    }
    Solid("TierNumbers", digits.Build("TierNumbers"), ShaderKind::Unlit);

    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48, 35, 0});
    Light* light = sun->AddComponent<Light>();
    light->SetShadows(LightShadows::Soft);
    light->SetShadowStrength(0.7f);
    if (night) {
        light->SetColor({0.45f, 0.52f, 0.8f, 1});
        light->SetIntensity(0.45f);
        RenderSettings::ambientLight = {0.2f, 0.22f, 0.36f, 1};
        RenderSettings::skyTopColor = {0.04f, 0.06f, 0.16f, 1};
        RenderSettings::skyHorizonColor = {0.2f, 0.18f, 0.34f, 1};
    } else {
        light->SetColor({1.0f, 0.96f, 0.88f, 1});
        light->SetIntensity(0.95f);
        RenderSettings::ambientLight = {0.5f, 0.52f, 0.6f, 1};
    }

    auto* camObj = GameObject::Create("GalleryCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetFieldOfView(20);
    cam->SetClearFlags(CameraClearFlags::Skybox);
    auto* grade = camObj->AddComponent<ColorGradeEffect>();
    grade->vignette = 0.2f;
    if (night) camObj->AddComponent<BloomEffect>();
    return cam;
}

}  // namespace

bool Gallery::Render(Country country, const std::filesystem::path& file, bool night, int width,
                     int height) {
    // Both checks come before BuildScene, so a refused call adds nothing to the scene.
    if (MaxBuildingTier(country) == 0) {
        Debug::LogError("Gallery: no buildings for that country");
        return false;
    }
    if (!Renderer::DrawsPixels()) {
        Debug::LogError("Gallery: no OpenGL renderer, no picture");
        return false;
    }
    Camera* cam = BuildScene(country, night);
    // FrameAll works with the camera's pixel size and aspect, so the target is attached before
    // framing.
    RenderTexture target(width, height);
    cam->SetTargetTexture(&target);
    ShotFraming::FrameAll(cam, {0.94f, 0.92f});
    cam->Render();
    // The camera stays in the scene but the target dies with this function, so the pointer is
    // cleared; the pixels are then read from the target directly.
    cam->SetTargetTexture(nullptr);
    return PngCodec::Save(Renderer::ReadPixels(&target, 0, 0, width, height), file);
}

int RunGallery(const std::string& countryName, const std::string& file) {
    Country country = CountryFromName(countryName);
    if (country == Country::None) {
        std::cerr << "--gallery: unknown country \"" << countryName << "\" (Egypt, USA or China)\n";
        return 2;
    }
    return RunOffscreen("--gallery", [&] {
        // Night, width and height keep their defaults, so the command draws the day view at 1800
        // by 1100.
        if (Gallery::Render(country, file)) return true;
        std::cerr << "--gallery: the picture could not be made or written to " << file << "\n";
        return false;
    });
}

}  // namespace tg
