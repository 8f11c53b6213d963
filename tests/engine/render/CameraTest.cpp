// Cameras: the engine's axis convention on screen, and what a culling mask lets through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Places cameras and boxes in a headless scene and checks the numbers that come out: projected
// points, picking rays, lists of visible renderers, and the camera and triangle counts of
// Renderer::stats(). The fixture gives its tests an 800 x 600 screen and one enabled camera, which
// stays in the scene beside the cameras a test adds and so is part of the expected counts. Drawing
// is checked by calling Renderer::RenderFrame() and reading the counts right after it, since they
// describe that frame alone. Some tables of cases share one scene, where a case can start from
// what the one before it left.
class CameraTest : public test::EngineFixture {
protected:
    // The base set-up runs first, before anything is created in the engine. The expected screen
    // centre of (400, 300) is half of the size set here.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(800, 600);
        camObj = GameObject::Create("Camera");
        cam = camObj->AddComponent<Camera>();
    }
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, RightUpAndForwardShowAsRightUpAndAway) {
    // Ten units back along z puts the origin straight ahead at depth 10, so a step along each axis
    // can be compared with (400, 300, 10).
    camObj->transform()->SetPosition({0, 0, -10});
    Vec3 center = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(center.x, 400, 1e-3);
    EXPECT_NEAR(center.y, 300, 1e-3);
    EXPECT_NEAR(center.z, 10, 1e-4) << "depth is the distance in front";
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 400) << "+x is to the right";
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}).y, 300) << "+y is up (pixels from the bottom)";
    EXPECT_GT(cam->WorldToScreenPoint({0, 0, 5}).z, 10) << "+z is away from the camera";
}

TEST_F(CameraTest, TurnedCameraLooksWhereItsForwardPoints) {
    // The distance to the point looked at is sqrt(20 * 20 + 15 * 15) = 25, the depth expected
    // below.
    camObj->transform()->SetPosition({0, 20, -15});
    camObj->transform()->LookAt({0, 0, 0});
    Vec3 p = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(p.x, 400, 1e-2);
    EXPECT_NEAR(p.y, 300, 1e-2);
    EXPECT_NEAR(p.z, 25, 1e-3);
    Ray r = cam->ScreenPointToRay({p.x, p.y});
    // The cross product vanishes when both directions lie on one line; (0, -20, 15) leads from the
    // camera to the origin.
    EXPECT_NEAR(glm::length(glm::cross(r.direction, glm::normalize(Vec3(0, -20, 15)))), 0, 1e-4);
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheWorldPointShownThere) {
    camObj->transform()->SetPosition({3, 7, -12});
    camObj->transform()->SetEulerAngles({25, -10, 0});
    cam->SetFieldOfView(45);
    for (Vec3 world : {Vec3(0, 0, 0), Vec3(2, 1, 3), Vec3(-4, 2, 6)}) {
        Vec3 s = cam->WorldToScreenPoint(world);
        Ray r = cam->ScreenPointToRay({s.x, s.y});
        // Taking away the part of toPoint that runs along the ray leaves the perpendicular part,
        // whose length is the distance from the point to the ray. This holds wherever on the line
        // the ray starts, but needs a direction of unit length.
        Vec3 toPoint = world - r.origin;
        float along = glm::dot(toPoint, r.direction);
        EXPECT_LT(glm::length(toPoint - r.direction * along), 1e-3f);
    }
}

TEST_F(CameraTest, CullingMaskDecidesWhichRenderersItSees) {
    auto mesh = [] {
        MeshBuilder b;
        b.Box({0, 0, 0}, {1, 1, 1});
        return b.Build("Cube");
    }();
    auto make = [&](const std::string& name, int layer) {
        auto* g = GameObject::Create(name);
        g->SetLayer(layer);
        g->AddComponent<MeshRenderer>(mesh, Material::Create(ShaderKind::Lit, Color::White()));
        return g;
    };
    make("World", LayerMask::kDefault);
    make("Ui", LayerMask::kUI);
    make("Preview", LayerMask::kUIBlock);
    // These three sit on the default layer, which several masks below let through, so only their
    // own state can keep them out of the list.
    make("Inactive", LayerMask::kDefault)->SetActive(false);
    make("Disabled", LayerMask::kDefault)->GetComponent<MeshRenderer>()->SetEnabled(false);
    make("NoMesh", LayerMask::kDefault)->GetComponent<MeshRenderer>()->SetMesh(nullptr);

    struct Case {
        std::uint32_t mask;
        std::vector<std::string> seen;
    };
    // A mask holds one bit per layer: with Default as layer 0 and UI as layer 5,
    // GetMask({"Default", "UI"}) is 1 + 32 = 33. The complement of a single bit lets through the
    // other layers, and 0 lets through none.
    const Case cases[] = {
        {LayerMask::kEverything, {"World", "Ui", "Preview"}},
        {LayerMask::GetMask({"Default"}), {"World"}},
        {LayerMask::GetMask({"UIBlock"}), {"Preview"}},
        {LayerMask::GetMask({"Default", "UI"}), {"World", "Ui"}},
        {~LayerMask::GetMask({"UIBlock"}), {"World", "Ui"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        cam->SetCullingMask(c.mask);
        std::vector<std::string> seen;
        for (MeshRenderer* mr : Renderer::CollectVisible(*cam))
            seen.push_back(mr->gameObject()->name());
        // Both lists are sorted because the test is about which renderers are found, not the order
        // they are returned in.
        std::sort(seen.begin(), seen.end());
        auto expected = c.seen;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected) << "mask " << c.mask;
    }
}

TEST_F(CameraTest, FrameDrawsEnabledCamerasByDepthAndCallsBackAfterEach) {
    auto make = [](const std::string& name, float depth) {
        Camera* c = GameObject::Create(name)->AddComponent<Camera>();
        c->SetDepth(depth);
        return c;
    };
    // The lowest depth is drawn first, whatever the order of creation. Off and Hidden have depths
    // between Back and Ui, so they would turn up in the list if a disabled component or an
    // inactive object still counted.
    make("Ui", 10);
    make("Back", -5);
    make("Off", 0)->SetEnabled(false);
    make("Hidden", 1)->gameObject()->SetActive(false);
    std::vector<std::string> order;
    // The callback refers to the local list, so it must be removed by its id before the test ends;
    // a frame rendered later would write to a list that is gone.
    int id =
        Renderer::AddCameraCallback([&](Camera& c) { order.push_back(c.gameObject()->name()); });
    Renderer::RenderFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"Back", "Camera", "Ui"}));
    EXPECT_EQ(Renderer::stats().cameras, 3);
    Renderer::RemoveCameraCallback(id);
    order.clear();
    Renderer::RenderFrame();
    EXPECT_TRUE(order.empty());
}

// Only what lies inside the view volume is drawn (its triangles counted).
TEST_F(CameraTest, WhatLiesOutsideTheViewIsNotDrawn) {
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1});
    auto* box = GameObject::Create("Box");
    auto* mr = box->AddComponent<MeshRenderer>(b.Build("Cube"),
                                               Material::Create(ShaderKind::Lit, Color::White()));
    // With no shadow cast, the count is about the view alone: 12 triangles for the box, two on
    // each of its six faces, or 0.
    mr->SetCastShadows(false);
    const Vec3 eye = cam->transform()->position(),
               ahead = eye + cam->transform()->forward() * 10.0f;
    // Half the view's width ten units ahead.
    const float halfWidth = 10.0f * std::tan(glm::radians(cam->fieldOfView() * 0.5f)) *
                            static_cast<float>(cam->pixelWidth()) /
                            static_cast<float>(cam->pixelHeight());
    // With a 60 degree field of view at 800 x 600, halfWidth is 10 * tan(30) * 4/3, about 7.70.
    // The box reaches half a unit from its centre, so 0.3 past the edge its inner side is at 7.50,
    // still in view. At 1.0 past the edge that side is at 8.20, while the view, which widens with
    // distance, reaches only 8.08 at the back of the box, 10.5 units ahead.
    struct Case {
        const char* where;
        Vec3 position;
        int triangles;
    } cases[] = {
        {"ahead", ahead, 12},
        {"behind", eye - cam->transform()->forward() * 10.0f, 0},
        {"far off to the side", ahead + cam->transform()->right() * 100.0f, 0},
        {"half out of the side", ahead + cam->transform()->right() * (halfWidth + 0.3f), 12},
        {"just out of the side", ahead + cam->transform()->right() * (halfWidth + 1.0f), 0},
        {"past the far plane", eye + cam->transform()->forward() * (cam->farClipPlane() + 5), 0},
    };
    for (const Case& c : cases) {
        box->transform()->SetPosition(c.position);
        Renderer::RenderFrame();
        EXPECT_EQ(Renderer::stats().triangles, c.triangles) << c.where;
    }
}

// A camera drawing into a texture draws again only when its picture would change.
TEST_F(CameraTest, APictureInATextureIsDrawnAgainOnlyWhenItWouldChange) {
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1});
    auto* box = GameObject::Create("Box");
    auto material = Material::Create(ShaderKind::Lit, Color::White());
    box->AddComponent<MeshRenderer>(b.Build("Cube"), material);
    box->transform()->SetPosition(cam->transform()->position() +
                                  cam->transform()->forward() * 5.0f);
    // The camera gets a plain pointer to this local texture, so its target has to be cleared
    // before the test ends.
    RenderTexture picture(64, 64, 24);
    cam->SetTargetTexture(&picture);
    const Color ambient = RenderSettings::ambientLight;

    // The cases run in order and build on each other: a change stays in place for the cases after
    // it, and "nothing changed" means since the frame before. A picture that is kept shows as a
    // camera count of 0.
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    } cases[] = {
        {"the first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"the building moved",
         [&] { box->transform()->SetPosition(box->transform()->position() + Vec3(0.1f, 0, 0)); },
         true},
        {"its colour changed",
         [&] {
             // The renderer was given this same material, so the change must be noticed without
             // the renderer itself being touched.
             material->SetColor({1, 0, 0, 1});
         },
         true},
        {"the light turned",
         [&] {
             RenderSettings::ambientLight = {0.5f, 0.5f, 0.5f, 1};
         },
         true},
        {"the camera turned",
         [&] {
             cam->transform()->Rotate({0, 1, 0});
         },
         true},
        {"still again", [] {}, false},
        {"drawn over on demand", [&] { Renderer::RenderCamera(cam); }, true},
    };
    for (const Case& c : cases) {
        // The change comes before the frame, so the last case calls RenderCamera() between two
        // frames and expects a count of 1 although the scene stayed the same.
        c.change();
        Renderer::RenderFrame();
        EXPECT_EQ(Renderer::stats().cameras, c.drawn ? 1 : 0) << c.what;
    }
    cam->SetTargetTexture(nullptr);
    // The ambient light is a global setting, so the value saved above is put back for whatever
    // runs next.
    RenderSettings::ambientLight = ambient;
    // The first frame follows a change of target and light; only the second has nothing new to
    // show and so tells whether the window's picture is skipped.
    Renderer::RenderFrame();
    Renderer::RenderFrame();
    EXPECT_EQ(Renderer::stats().cameras, 1) << "the window's picture is drawn every frame";
}

// A camera that only clears depth and sees nothing changes no pixel, so it is not drawn, unless
// a later camera on the same target draws without clearing depth and so sees the cleared one.
TEST_F(CameraTest, ACameraThatChangesNoPixelIsNotDrawn) {
    MeshBuilder b;
    b.Box({0, 0, 0}, {1, 1, 1});
    std::shared_ptr<Mesh> cube = b.Build("Cube");
    auto* seen = GameObject::Create("Seen");
    seen->AddComponent<MeshRenderer>(cube, Material::Create(ShaderKind::Lit, Color::White()));
    auto* onUi = GameObject::Create("OnUi");
    onUi->SetLayer(LayerMask::kUI);
    onUi->AddComponent<MeshRenderer>(cube, Material::Create(ShaderKind::Lit, Color::White()));
    onUi->SetActive(false);

    // Over comes after the fixture's camera and Later after Over, by depths 5 and 6. Both see just
    // the UI layer, where OnUi is the one object, so switching it on or off decides whether Over
    // has anything to draw.
    Camera* over = GameObject::Create("Over")->AddComponent<Camera>();
    over->transform()->SetPosition(cam->transform()->position());
    over->SetDepth(5);
    over->SetCullingMask(LayerMask::Bit(LayerMask::kUI));
    Camera* later = GameObject::Create("Later")->AddComponent<Camera>();
    later->transform()->SetPosition(cam->transform()->position());
    later->SetDepth(6);
    later->SetCullingMask(LayerMask::Bit(LayerMask::kUI));

    struct Case {
        const char* what;
        CameraClearFlags overClears;
        std::optional<CameraClearFlags> laterClears;  // none: no later camera
        bool somethingOnUi;
        // A count of 1 is the fixture's camera alone; 2 is that camera and Over.
        int drawn;
    } cases[] = {
        {"depth only, nothing in view", CameraClearFlags::Depth, std::nullopt, false, 1},
        {"nothing cleared, nothing in view", CameraClearFlags::Nothing, std::nullopt, false, 1},
        {"a colour to clear", CameraClearFlags::SolidColor, std::nullopt, false, 2},
        {"something in view", CameraClearFlags::Depth, std::nullopt, true, 2},
        {"a later camera keeps its depth", CameraClearFlags::Depth, CameraClearFlags::Nothing,
         false, 2},
        {"a later camera clears its own", CameraClearFlags::Depth, CameraClearFlags::Depth, false,
         1},
    };
    for (const Case& c : cases) {
        // Each case sets all of the switches, so none depends on the case before it. Without a
        // later camera the Depth fallback is merely a value to pass, as Later is disabled.
        over->SetClearFlags(c.overClears);
        later->SetEnabled(c.laterClears.has_value());
        later->SetClearFlags(c.laterClears.value_or(CameraClearFlags::Depth));
        onUi->SetActive(c.somethingOnUi);
        Renderer::RenderFrame();
        // The later camera sees nothing either, and no camera comes after it.
        EXPECT_EQ(Renderer::stats().cameras, c.drawn) << c.what;
    }
}

TEST_F(CameraTest, HeadlessReadBackIsBlackAndSaysSo) {
    // The texture keeps the size asked for even though nothing is drawn, and the logged message is
    // what tells this black picture from a rendered one.
    Texture2D t = Renderer::RenderToTexture(cam, 8, 4);
    EXPECT_EQ(t.width(), 8);
    EXPECT_EQ(t.height(), 4);
    EXPECT_EQ(t.GetPixel(3, 2), Color::Black());
    EXPECT_TRUE(Debug::RecentContains("nothing is drawn headless"));
}

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("UIBlock"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("uiblock"), -1) << "names are exact";
    EXPECT_EQ(LayerMask::LayerToName(8), "UIBlock");
    // An unknown name adds no bit, which leaves 32 + 256 = 288.
    EXPECT_EQ(LayerMask::GetMask({"UI", "UIBlock", "NoSuchLayer"}), (1u << 5) | (1u << 8));
    // A mask has 32 bits, and C++ leaves shifting a 32-bit value by 40 undefined, so a layer out
    // of range must give an empty mask.
    EXPECT_EQ(LayerMask::Bit(40), 0u);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    // The fixture's camera is enabled but untagged, and it is not used as a fallback.
    EXPECT_EQ(Camera::main(), nullptr);
    auto* other = GameObject::Create("Main");
    other->SetTag("MainCamera");
    Camera* main = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    // The tag stays on the object, so being disabled is enough to leave no main camera, and
    // callers have to expect null.
    main->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace tg
