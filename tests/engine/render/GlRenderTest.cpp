// The GL backend draws what the scene holds, where it is, with the colours it has: pictures
// rendered off-screen and read back.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/GlContextFixture.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngCodec.h"
#include "engine/render/RenderTexture.h"

namespace tg {
namespace {

using test::ColorDistance;

class GlRenderTest : public test::GlContextFixture {
protected:
    static constexpr int W = 160, H = 120;

    void SetUp() override {
        GlContextFixture::SetUp();
        if (IsSkipped()) return;
        auto* camObj = GameObject::Create("Camera");
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(Color::Black());
        cube = [] {
            MeshBuilder b;
            b.Box({0, 0, 0}, {1, 1, 1});
            return b.Build("Cube");
        }();
    }

    GameObject* Box(const std::string& name, const Vec3& pos, const Color& c,
                    ShaderKind shader = ShaderKind::Unlit, float scale = 1) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->transform()->SetLocalScale(Vec3(scale));
        g->AddComponent<MeshRenderer>(cube, Material::Create(shader, c));
        return g;
    }
    // Where a world point lands in the camera's W x H picture, whatever shape the window has.
    Vec3 InShot(const Vec3& world) {
        RenderTexture* own = cam->targetTexture();
        cam->SetTargetTexture(&_shotShape);
        const Vec3 s = cam->WorldToScreenPoint(world);
        cam->SetTargetTexture(own);
        return s;
    }
    Color At(const Texture2D& t, const Vec3& world) {
        const Vec3 s = InShot(world);
        return t.GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    Texture2D Shot() { return Renderer::RenderToTexture(cam, W, H); }
    // A white sun shining straight down on a wide grey slab whose top is at y = -0.95, under a
    // dim ambient light.
    Light* SunOverGround(LightShadows shadows) {
        auto* sun = GameObject::Create("Sun");
        sun->transform()->SetEulerAngles({90, 0, 0});
        Light* light = sun->AddComponent<Light>();
        light->SetColor(Color::White());
        light->SetShadows(shadows);
        RenderSettings::ambientLight = {0.3f, 0.3f, 0.3f, 1};
        Box("Ground", {0, -1, 0}, {0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit)
            ->transform()
            ->SetLocalScale({20, 0.1f, 20});
        return light;
    }

    Camera* cam = nullptr;
    std::shared_ptr<Mesh> cube;

private:
    RenderTexture _shotShape{W, H};  // never drawn into: its size projects points into Shot()
};

TEST_F(GlRenderTest, ObjectsShowInTheirColoursWhereTheyStand) {
    Box("Red", {-2, 0, 0}, {1, 0, 0, 1});
    Box("Green", {2, 0, 0}, {0, 1, 0, 1});
    Box("Blue", {0, 2, 0}, {0, 0, 1, 1});
    Texture2D t = Shot();
    struct Case {
        const char* what;
        Vec3 world;  // a point on a front face, or of the background behind
        Color expected;
    };
    const Case cases[] = {
        {"red on the left", {-2, 0, -0.5f}, {1, 0, 0, 1}},
        {"green on the right", {2, 0, -0.5f}, {0, 1, 0, 1}},
        {"blue up", {0, 2, -0.5f}, {0, 0, 1, 1}},
        {"background in the middle", {0, 0, 0}, Color::Black()},
        {"background far left", {-3.5f, 0, 0}, Color::Black()},
    };
    for (const auto& c : cases) {
        Color got = At(t, c.world);
        EXPECT_LT(ColorDistance(got, c.expected), 0.05f)
            << c.what << ": " << got.r << " " << got.g << " " << got.b;
    }
    // And where the picture puts them, by hand: at the boxes' faces (9.5 away, 60 degrees,
    // 4:3) the camera sees 5.49 units up and 7.31 across, so x = -2 is 27% of the half width
    // left and y = 2 is 36% of the half height up.
    EXPECT_GT(t.GetPixel(W / 2 - static_cast<int>(0.27f * W / 2), H / 2).r, 0.9f);
    EXPECT_GT(t.GetPixel(W / 2, H / 2 + static_cast<int>(0.35f * H / 2)).b, 0.9f);
}

TEST_F(GlRenderTest, HiddenObjectsDrawNothing) {
    auto* inactive = Box("Inactive", {0, 0, 0}, {1, 1, 1, 1});
    inactive->SetActive(false);
    auto* disabled = Box("Disabled", {-2, 0, 0}, {1, 1, 1, 1});
    disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
    auto* faded = Box("Faded", {2, 0, 0}, {1, 1, 1, 1});
    faded->GetComponent<MeshRenderer>()->SetAlpha(0);
    Texture2D t = Shot();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(t.GetPixel(x, y), Color::Black()) << "pixel " << x << "," << y;
    inactive->SetActive(true);
    EXPECT_GT(At(Shot(), {0, 0, -0.5f}).r, 0.9f) << "the same object shows once active";
}

TEST_F(GlRenderTest, CameraDrawsOnlyTheLayersInItsMask) {
    Box("World", {-2, 0, 0}, {1, 0, 0, 1});
    Box("Preview", {2, 0, 0}, {0, 1, 0, 1})->SetLayer(LayerMask::kUIBlock);
    cam->SetCullingMask(~LayerMask::Bit(LayerMask::kUIBlock));
    Texture2D t = Shot();
    EXPECT_GT(At(t, {-2, 0, -0.5f}).r, 0.9f);
    EXPECT_EQ(At(t, {2, 0, -0.5f}), Color::Black());
    cam->SetCullingMask(LayerMask::GetMask({"UIBlock"}));
    t = Shot();
    EXPECT_EQ(At(t, {-2, 0, -0.5f}), Color::Black());
    EXPECT_GT(At(t, {2, 0, -0.5f}).g, 0.9f);
}

TEST_F(GlRenderTest, FacesTowardsTheLightAreBrighterAndShadowsDarkenWhatIsBehind) {
    Light* light = SunOverGround(LightShadows::None);
    Box("Roof", {0, 1.5f, 2}, {0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit, 1.5f);
    // Two blocks in the roof's shadow that it must not darken: an unlit one, which shows its own
    // colour whatever the light, and a lit one that takes no shadows.
    const Color green{0.2f, 0.9f, 0.2f, 1};
    Box("Unlit", {-0.4f, -0.8f, 2}, green, ShaderKind::Unlit, 0.3f);
    Box("Unshadowed", {0.4f, -0.8f, 2}, {0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit, 0.3f)
        ->GetComponent<MeshRenderer>()
        ->SetReceiveShadows(false);
    const Vec3 unlitTop{-0.4f, -0.65f, 2}, unshadowedTop{0.4f, -0.65f, 2};
    cam->transform()->SetPosition({0, 6, -8});
    cam->transform()->LookAt({0, -1, 2});

    Vec3 underRoof{0, -0.95f, 2}, inTheSun{-4, -0.95f, 2};
    light->SetShadows(LightShadows::None);
    Texture2D noShadow = Shot();
    EXPECT_LT(ColorDistance(At(noShadow, underRoof), At(noShadow, inTheSun)), 0.03f);
    Color roofTop = At(noShadow, {0, 2.25f, 2});
    Color roofSide = At(noShadow, {0, 1.5f, 1.25f});
    EXPECT_GT(roofTop.r, roofSide.r + 0.2f) << "the top faces the light, the front does not";

    for (auto mode : {LightShadows::Hard, LightShadows::Soft}) {
        light->SetShadows(mode);
        Texture2D shadowed = Shot();
        EXPECT_LT(At(shadowed, underRoof).r, At(shadowed, inTheSun).r - 0.2f)
            << "shadow mode " << static_cast<int>(mode);
        EXPECT_LT(ColorDistance(At(shadowed, inTheSun), At(noShadow, inTheSun)), 0.03f);
        EXPECT_LT(ColorDistance(At(shadowed, unlitTop), green), 0.02f);
        EXPECT_LT(ColorDistance(At(shadowed, unshadowedTop), At(noShadow, unshadowedTop)), 0.03f);
        EXPECT_GT(At(shadowed, unshadowedTop).r, At(shadowed, underRoof).r + 0.2f);
    }
}

// What lies outside the view is not drawn, but still casts its shadow into it.
TEST_F(GlRenderTest, ACasterOutOfViewStillShadowsWhatIsInView) {
    SunOverGround(LightShadows::Hard);
    // High above the ground in view: the roof hangs above the top of the picture.
    GameObject* roof = Box("Roof", {0, 7, 2}, {0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit, 1.5f);
    cam->transform()->SetPosition({0, 6, -8});
    cam->transform()->LookAt({0, -1, 2});
    ASSERT_GT(InShot({0, 6.25f, 1.25f}).y, H) << "the roof's lowest face would be in view";
    const Vec3 underRoof{0, -0.95f, 2}, inTheSun{-4, -0.95f, 2};
    Texture2D shot = Shot();
    EXPECT_LT(At(shot, underRoof).r, At(shot, inTheSun).r - 0.2f);
    roof->SetActive(false);
    Texture2D unroofed = Shot();
    EXPECT_NEAR(At(unroofed, underRoof).r, At(unroofed, inTheSun).r, 0.03f);
}

// Casters spread along one axis get a shadow map as wide as they are: each shadow still falls
// under its own caster.
TEST_F(GlRenderTest, ShadowsOfAWideRowFallUnderEachCaster) {
    SunOverGround(LightShadows::Hard);
    GameObject::Find("Ground")->transform()->SetLocalScale({40, 0.1f, 4});
    for (float x : {-12.0f, 12.0f})
        Box("Roof", {x, 1.5f, 0}, {0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit);
    cam->transform()->SetPosition({0, 30, -12});
    cam->transform()->LookAt({0, -1, 0});
    Texture2D shot = Shot();
    const float sun = At(shot, {-6, -0.95f, 0}).r;
    for (float x : {-12.0f, 12.0f})
        EXPECT_LT(At(shot, {x, -0.95f, 0}).r, sun - 0.2f) << "under the roof at x = " << x;
    EXPECT_LT(std::abs(At(shot, {6, -0.95f, 0}).r - sun), 0.03f) << "between the roofs";
}

// A shadow map is drawn again only when its casters or the light change; a second camera with
// casters of its own keeps neither from being right.
TEST_F(GlRenderTest, ShadowsFollowTheirCastersAcrossCameras) {
    SunOverGround(LightShadows::Hard);
    GameObject* roof = Box("Roof", {0, 1.5f, 2}, {0.8f, 0.8f, 0.8f, 1}, ShaderKind::Lit, 1.5f);
    cam->transform()->SetPosition({0, 6, -8});
    cam->transform()->LookAt({0, -1, 2});
    cam->SetCullingMask(~LayerMask::Bit(LayerMask::kUIBlock));

    auto* otherObj = GameObject::Create("OtherCamera");
    otherObj->transform()->SetPosition({30, 3, -5});
    otherObj->transform()->LookAt({30, 0, 0});
    Camera* other = otherObj->AddComponent<Camera>();
    other->SetCullingMask(LayerMask::Bit(LayerMask::kUIBlock));
    other->SetClearFlags(CameraClearFlags::SolidColor);
    Box("Other", {30, 0, 0}, Color::White(), ShaderKind::Lit)->SetLayer(LayerMask::kUIBlock);

    const Vec3 underRoof{0, -0.95f, 2}, aside{-4, -0.95f, 2};
    auto shaded = [&](const Texture2D& t, const Vec3& p) {
        return At(t, p).r < At(t, {4, -0.95f, 2}).r - 0.2f;
    };
    Texture2D first = Shot();
    EXPECT_TRUE(shaded(first, underRoof));
    EXPECT_FALSE(shaded(first, aside));
    for (int i = 0; i < 3; ++i) {
        Renderer::RenderToTexture(other, 64, 64);
        Texture2D again = Shot();
        EXPECT_TRUE(shaded(again, underRoof)) << "frame " << i;
        EXPECT_FALSE(shaded(again, aside)) << "frame " << i;
    }
    roof->transform()->SetPosition({-4, 1.5f, 2});
    Renderer::RenderToTexture(other, 64, 64);
    Texture2D moved = Shot();
    EXPECT_FALSE(shaded(moved, underRoof)) << "the old shadow is gone";
    EXPECT_TRUE(shaded(moved, aside)) << "the shadow went with the roof";
}

TEST_F(GlRenderTest, ReadBackSurvivesAPngRoundTrip) {
    Box("Red", {-1, 0, 0}, {1, 0, 0, 1});
    Box("Blue", {1, 0.5f, 0}, {0.2f, 0.4f, 1, 1});
    Texture2D t = Shot();
    auto back = PngCodec::Decode(t.EncodeToPNG());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), t.pixels());
    // A rectangle read from a target holds that part of the picture; outside it is black.
    RenderTexture rt(W, H);
    cam->SetTargetTexture(&rt);
    cam->Render();
    cam->SetTargetTexture(nullptr);
    Texture2D part = Renderer::ReadPixels(&rt, W / 2, H / 2, W, H);
    EXPECT_EQ(part.GetPixel(0, 0), t.GetPixel(W / 2, H / 2));
    EXPECT_EQ(part.GetPixel(10, 5), t.GetPixel(W / 2 + 10, H / 2 + 5));
    EXPECT_EQ(part.GetPixel(W - 1, H - 1), Color::Black()) << "beyond the target";
}

TEST_F(GlRenderTest, LaterCamerasDrawOverEarlierOnesInTheWindow) {
    Box("Back", {0, 0, 0}, {1, 0, 0, 1}, ShaderKind::Unlit, 3);
    auto* overlay = GameObject::Create("Overlay");
    overlay->transform()->SetPosition({0, 0, -10});
    Camera* top = overlay->AddComponent<Camera>();
    top->SetDepth(5);
    top->SetClearFlags(CameraClearFlags::Depth);
    top->SetCullingMask(LayerMask::GetMask({"UIBlock"}));
    Box("Front", {0, 0, 3}, {0, 1, 0, 1})->SetLayer(LayerMask::kUIBlock);  // behind Back in 3D
    cam->SetCullingMask(LayerMask::GetMask({"Default"}));
    Renderer::RenderFrame();
    Texture2D screen = Renderer::ReadPixels(nullptr, 0, 0, Screen::width(), Screen::height());
    Color mid = screen.GetPixel(Screen::width() / 2, Screen::height() / 2);
    EXPECT_GT(mid.g, 0.9f) << "the later camera's object is drawn over the first camera's";
    EXPECT_LT(mid.r, 0.1f);
    Color side = screen.GetPixel(Screen::width() / 2 + Screen::width() / 16, Screen::height() / 2);
    EXPECT_GT(side.r, 0.9f) << "the first camera's picture stays around it";
}

TEST_F(GlRenderTest, ImageEffectsChangeThePicture) {
    Box("Red", {0, 0, 0}, {1, 0.1f, 0.1f, 1});
    Color plain = At(Shot(), {0, 0, -0.5f});
    auto* grade = cam->gameObject()->AddComponent<ColorGradeEffect>();
    grade->saturation = 0;
    grade->contrast = 1;
    grade->exposure = 1;
    grade->tint = Color::White();
    grade->vignette = 0;
    Color grey = At(Shot(), {0, 0, -0.5f});
    EXPECT_LT(std::abs(grey.r - grey.g) + std::abs(grey.g - grey.b), 0.02f)
        << "saturation 0 is grey";
    EXPECT_GT(plain.r - plain.g, 0.5f);
    grade->SetEnabled(false);
    EXPECT_LT(ColorDistance(At(Shot(), {0, 0, -0.5f}), plain), 0.02f) << "switched off again";

    auto* bloom = cam->gameObject()->AddComponent<BloomEffect>();
    bloom->threshold = 0.5f;
    bloom->intensity = 1.5f;
    Vec3 beside{0.9f, 0, -0.5f};  // just off the box
    Color before = [&] {
        bloom->SetEnabled(false);
        return At(Shot(), beside);
    }();
    bloom->SetEnabled(true);
    Color glow = At(Shot(), beside);
    EXPECT_GT(glow.r, before.r + 0.05f) << "the bright box glows into the dark around it";
}

// Multisampling blends the pixels along an edge; without it every pixel is inside or out.
// Automatic: on a graphics card 4 samples, on a software rasteriser none.
TEST_F(GlRenderTest, MultisamplingSoftensEdgesOnlyWhenOn) {
    GameObject* box = Box("White", {0, 0, 0}, Color::White(), ShaderKind::Unlit, 3);
    box->transform()->SetEulerAngles({0, 0, 30});
    auto blendedEdgePixels = [&] {
        Texture2D t = Shot();
        int n = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (float v = t.GetPixel(x, y).r; v > 0.1f && v < 0.9f) ++n;
        return n;
    };
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = name && std::string(name).find("llvmpipe") != std::string::npos;

    Renderer::SetAntiAliasing(4);
    EXPECT_GT(blendedEdgePixels(), 20);
    // The multisampled picture is resolved before the effects read it.
    auto* grade = cam->gameObject()->AddComponent<ColorGradeEffect>();
    grade->vignette = 0;
    EXPECT_GT(blendedEdgePixels(), 20);
    EXPECT_GT(At(Shot(), {0, 0, -1.5f}).r, 0.9f) << "the box is still there after the grade";
    grade->SetEnabled(false);

    Renderer::SetAntiAliasing(1);
    EXPECT_EQ(blendedEdgePixels(), 0);
    Renderer::SetAntiAliasing(Renderer::kAutomaticAntiAliasing);
    if (software)
        EXPECT_EQ(blendedEdgePixels(), 0) << name;
    else
        EXPECT_GT(blendedEdgePixels(), 20) << (name ? name : "");
}

TEST_F(GlRenderTest, ParticlesShowWhilePlaying) {
    auto* fx = GameObject::Create("Sparks");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->startColor = ps->startColor2 = {1, 0.8f, 0.2f, 1};
    ps->endColor = {1, 0.8f, 0.2f, 1};
    ps->startSize = {1.5f, 1.5f};
    ps->startSpeed = {0, 0};
    ps->shapeRadius = 0;
    ps->Emit(1);
    EXPECT_GT(At(Shot(), {0, 0, 0}).r, 0.5f);
    ps->Clear();
    EXPECT_EQ(At(Shot(), {0, 0, 0}), Color::Black());
}

}  // namespace
}  // namespace tg
