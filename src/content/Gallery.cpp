#include "content/Gallery.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <vector>

#include "content/Buildings.h"
#include "content/DigitMesh.h"
#include "content/Palette.h"
#include "content/TileSlab.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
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
    const int count = MaxBuildingTier(country) + 1;

    MeshBuilder ground;
    ground.SetColor(GroundColor(country));
    ground.Box({0, -0.05f, 0}, {60, 0.1f, 60});
    Solid("Ground", ground.Build("Ground"), ShaderKind::Lit);

    // Three rows, the larger ones at the back; each row stands far enough behind the one in
    // front that the taller buildings there hide none of its numbers.
    constexpr int kRows = 3;
    std::vector<std::vector<GameObject*>> rows(kRows);
    for (int tier = 0, row = 0; row < kRows; ++row) {
        int inRow = count / kRows + (row >= kRows - count % kRows ? 1 : 0);
        for (int col = 0; col < inRow; ++col, ++tier) {
            GameObject* tile = TileSlab::Create("Tile_" + std::to_string(tier), nullptr);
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
            int tier = std::stoi(tile->name().substr(5));
            DigitMesh::AddNumber(digits, tier, {p.x, 0.13f, z - 0.66f}, 0.2f);
            if (auto* r =
                    tile->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>())
                tallest = std::max(tallest, r->worldBounds().size().y);
        }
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

// Frames everything but the ground: seen from the front and above, as close as it can be
// with a margin all round, centred on the picture.
void Frame(Camera* cam) {
    std::vector<Vec3> points;
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->isActiveAndEnabled() || r->gameObject()->name() == "Ground") continue;
        Bounds b = r->worldBounds();
        if (b.empty) continue;
        for (int i = 0; i < 8; ++i)
            points.push_back({(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                              (i & 4) ? b.max.z : b.min.z});
    }
    if (points.empty()) return;
    Bounds all;
    for (const Vec3& p : points) all.Encapsulate(p);
    const Vec3 back =
        glm::normalize(Vec3(0, std::sin(glm::radians(40.0f)), -std::cos(glm::radians(40.0f))));
    Vec3 target = all.center();
    auto extent = [&](float d, Vec2& lo, Vec2& hi) {
        cam->transform()->SetPosition(target + back * d);
        cam->transform()->LookAt(target);
        lo = Vec2(1e9f);
        hi = Vec2(-1e9f);
        for (const Vec3& p : points) {
            Vec3 s = cam->WorldToScreenPoint(p);
            Vec2 ndc{2 * s.x / cam->pixelWidth() - 1, 2 * s.y / cam->pixelHeight() - 1};
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
    };
    float d = 10;
    for (int round = 0; round < 3; ++round) {
        float nearD = 1, farD = 200;
        for (int i = 0; i < 40; ++i) {
            d = (nearD + farD) / 2;
            Vec2 lo, hi;
            extent(d, lo, hi);
            bool fits = lo.x > -0.94f && lo.y > -0.92f && hi.x < 0.94f && hi.y < 0.92f;
            (fits ? farD : nearD) = d;
        }
        d = farD;
        Vec2 lo, hi;
        extent(d, lo, hi);
        // Shift the aim so the picture's content sits in the middle.
        float halfH = d * std::tan(glm::radians(cam->fieldOfView() / 2));
        float halfW = halfH * cam->aspect();
        target += cam->transform()->up() * ((lo.y + hi.y) / 2 * halfH) +
                  cam->transform()->right() * ((lo.x + hi.x) / 2 * halfW);
    }
    Vec2 lo, hi;
    extent(d, lo, hi);
}

}  // namespace

bool Gallery::Render(Country country, const std::filesystem::path& file, bool night, int width,
                     int height) {
    if (MaxBuildingTier(country) == 0) {
        Debug::LogError("Gallery: no buildings for that country");
        return false;
    }
    if (!Renderer::DrawsPixels()) {
        Debug::LogError("Gallery: no OpenGL renderer, no picture");
        return false;
    }
    Camera* cam = BuildScene(country, night);
    RenderTexture target(width, height);
    cam->SetTargetTexture(&target);
    Frame(cam);
    cam->Render();
    cam->SetTargetTexture(nullptr);
    return PngCodec::Save(Renderer::ReadPixels(&target, 0, 0, width, height), file);
}

int RunGallery(const std::string& countryName, const std::string& file) {
    Country country = CountryFromName(countryName);
    if (country == Country::None) {
        std::cerr << "--gallery: unknown country \"" << countryName << "\" (Egypt, USA or China)\n";
        return 2;
    }
    // The picture needs no window on screen; SDL's off-screen driver gives a GL context
    // anywhere, unless the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    EngineOptions options;
    options.headless = false;
    options.width = 64;
    options.height = 64;
    options.consoleLog = false;
    // A throw-away data folder: the gallery must not touch the player's save.
    options.dataDir = std::filesystem::temp_directory_path() /
                      ("terraglob-gallery-" + std::to_string(::getpid()));
    if (!Engine::Start(options)) {
        std::cerr << "--gallery: no OpenGL context could be created\n";
        Engine::Stop();
        std::filesystem::remove_all(options.dataDir);
        return 1;
    }
    // A still picture: smooth edges are worth their time even on a software rasteriser.
    if (Renderer::antiAliasing() == Renderer::kAutomaticAntiAliasing) Renderer::SetAntiAliasing(4);
    Renderer::Install();
    SceneManager::Register("Gallery", [] {});
    SceneManager::LoadScene("Gallery");
    bool ok = Gallery::Render(country, file);
    if (!ok) std::cerr << "--gallery: the picture could not be made or written to " << file << "\n";
    Renderer::Uninstall();
    Engine::Stop();
    std::error_code ec;
    std::filesystem::remove_all(options.dataDir, ec);
    return ok ? 0 : 1;
}

}  // namespace tg
