/*
 * Draws one large picture of a small scene and filters it down to the icon sizes. RunIcons calls
 * Render once, at twice the largest size, then passes that picture to Scaled for each file. Render
 * builds the scene, reads the camera's target back and replaces its alpha with a rounded-square
 * mask. A picture of width 0 is the sign of failure that goes from Render to RunIcons and stops it
 * before anything is written.
 */
#include "content/AppIcon.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb/stb_image_resize.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "content/Buildings.h"
#include "content/OffscreenRun.h"
#include "content/ShotFraming.h"
#include "content/TileSlab.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/Light.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace tg {
namespace {

// The corner radius as a share of the side: rounded like the desktop's other app icons.
constexpr float kCornerShare = 0.18f;
// Drawn this much larger than the biggest size, then filtered down: smooth edges at any size.
constexpr int kSupersample = 2;

Camera* BuildScene() {
    const Country country = Country::Egypt;
    GameObject* tile = TileSlab::Create("IconTile", nullptr);
    GameObject* anchor = GameObject::Create("Landmark", tile->transform());
    anchor->transform()->SetLocalPosition({0, TileSlab::kHeight, 0});
    BuildTierModel(country, MaxBuildingTier(country), anchor->transform());
    // The icon shows daylight, so the night panes are switched off; a model without that child
    // needs nothing done.
    if (Transform* lights = anchor->transform()->Find("NIGHT_LIGHT"))
        lights->gameObject()->SetActive(false);

    auto* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48, 35, 0});
    Light* light = sun->AddComponent<Light>();
    light->SetShadows(LightShadows::Soft);
    light->SetShadowStrength(0.6f);
    light->SetColor({1.0f, 0.96f, 0.88f, 1});
    light->SetIntensity(0.95f);
    // Ambient light is a shared setting and not one of the scene's objects, so it stays changed
    // after the render.
    RenderSettings::ambientLight = {0.5f, 0.52f, 0.6f, 1};

    auto* camObj = GameObject::Create("IconCamera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetFieldOfView(20);
    cam->SetClearFlags(CameraClearFlags::Skybox);
    camObj->AddComponent<ColorGradeEffect>()->vignette = 0.15f;
    return cam;
}

// Coverage of pixel (x, y) by the rounded square of side `size`, 0 to 1, smooth at the edge.
float RoundedCoverage(int x, int y, int size) {
    // At size 1024 the radius is 184.32. Pixel (0, 0) lies about 75.6 outside the corner's arc and
    // gets 0; pixel (0, 512), on a straight side, has outside = -0.5 and gets 1.
    const float half = size / 2.0f;
    const float radius = kCornerShare * size;
    const float px = std::abs(x + 0.5f - half), py = std::abs(y + 0.5f - half);
    const float dx = std::max(px - (half - radius), 0.0f),
                dy = std::max(py - (half - radius), 0.0f);
    const float outside = std::sqrt(dx * dx + dy * dy) - radius;  // < 0 inside
    return std::clamp(0.5f - outside, 0.0f, 1.0f);
}

}  // namespace

Texture2D AppIcon::Render(int size) {
    // Tested before BuildScene, so a refused call creates no objects.
    if (size <= 0 || !Renderer::DrawsPixels()) {
        Debug::LogError("AppIcon: no OpenGL renderer, no icon");
        return Texture2D(0, 0, TextureFormat::RGBA32);
    }
    Camera* cam = BuildScene();
    RenderTexture target(size, size);
    cam->SetTargetTexture(&target);
    ShotFraming::FrameAll(cam, {0.78f, 0.78f});
    cam->Render();
    // The target is a local variable, so the camera must let go of it before this function
    // returns.
    cam->SetTargetTexture(nullptr);
    const Texture2D rgb = Renderer::ReadPixels(&target, 0, 0, size, size);
    Texture2D icon(size, size, TextureFormat::RGBA32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Color c = rgb.GetPixel(x, y);
            c.a = RoundedCoverage(x, y, size);
            icon.SetPixel(x, y, c);
        }
    return icon;
}

Texture2D AppIcon::Scaled(const Texture2D& picture, int size) {
    Texture2D out(size, size, TextureFormat::RGBA32);
    // The resize below reads four channels a pixel, so other formats are turned away here; the
    // caller then gets `out` with no picture drawn into it.
    if (picture.format() != TextureFormat::RGBA32 || picture.width() <= 0 || size <= 0) return out;
    // Alpha-weighted, so the clear corners do not darken the edge.
    stbir_resize_uint8_generic(picture.pixels().data(), picture.width(), picture.height(), 0,
                               out.pixels().data(), size, size, 0, 4, 3, 0, STBIR_EDGE_CLAMP,
                               STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_SRGB, nullptr);
    return out;
}

int RunIcons(const std::string& folder) {
    return RunOffscreen("--icons", [&] {
        // kSizes must keep its largest entry last: it sets the render size, 512 * 2 = 1024, and
        // each icon is then only scaled down.
        const Texture2D big = AppIcon::Render(AppIcon::kSizes.back() * kSupersample);
        if (big.width() == 0) return false;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        for (int size : AppIcon::kSizes) {
            const auto file =
                std::filesystem::path(folder) / ("terraglob-" + std::to_string(size) + ".png");
            if (!PngCodec::Save(AppIcon::Scaled(big, size), file)) {
                std::cerr << "--icons: could not write " << file << "\n";
                // The first failure ends the run; icons already written stay in the folder.
                return false;
            }
        }
        return true;
    });
}

}  // namespace tg
