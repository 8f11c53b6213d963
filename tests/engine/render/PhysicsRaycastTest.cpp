// Ray casts through screen points hit the nearest box that may be hit.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "engine/render/Physics.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class RaycastTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(750, 1334);
        auto* camObj = GameObject::Create("Camera");
        camObj->transform()->SetPosition({0, 0, -10});
        cam = camObj->AddComponent<Camera>();
        cam->SetFieldOfView(60);
        cam->SetCullingMask(~LayerMask::Bit(LayerMask::kUI));

        Box("Near", {0, 0, 0}, {1, 1, 1});
        Box("Far", {0, 0, 5}, {3, 3, 3});  // behind Near, and larger
        Box("Right", {2, 0, 0}, {1, 1, 1});
        Box("Hidden", {-2, 0, 0}, {1, 1, 1})->SetActive(false);
        Box("UiLayer", {0, 2, 0}, {1, 1, 1})->SetLayer(LayerMask::kUI);
        Box("IgnoreRaycast", {0, -2, 0}, {1, 1, 1})->SetLayer(LayerMask::kIgnoreRaycast);
        // A long thin bar turned 90 degrees about y: it reaches along z, not along x.
        GameObject* bar = Box("Bar", {0, 4, 0}, {1, 1, 1});
        bar->transform()->SetLocalScale({4, 0.5f, 0.5f});
        bar->transform()->SetLocalEulerAngles({0, 90, 0});
        // A collider whose component is disabled.
        Box("Disabled", {-2, 3, 0}, {1, 1, 1})->GetComponent<BoxCollider>()->SetEnabled(false);
    }

    GameObject* Box(const std::string& name, const Vec3& pos, const Vec3& size) {
        auto* g = GameObject::Create(name);
        g->transform()->SetPosition(pos);
        g->AddComponent<BoxCollider>(Vec3(0), size);
        return g;
    }

    // Pixel of a world point, worked out by hand for this camera (at z = -10, 60 degrees,
    // 750 x 1334): half the picture height spans tan(30) x depth.
    static Vec2 Pixel(float x, float y, float z) {
        float depth = z + 10;
        float halfH = 0.5773503f * depth;
        float halfW = halfH * 750.0f / 1334.0f;
        return {375 + 375 * x / halfW, 667 + 667 * y / halfH};
    }

    Camera* cam = nullptr;
};

TEST_F(RaycastTest, HitsTheNearestHittableBoxUnderTheScreenPoint) {
    struct Case {
        const char* what;
        Vec2 pixel;
        const char* expected;  // nullptr: nothing is hit
    };
    const Case cases[] = {
        {"centre: Near hides Far", {375, 667}, "Near"},
        {"beside Near, Far is behind", Pixel(1.0f, 0, 5), "Far"},
        {"right box", Pixel(2, 0, 0), "Right"},
        {"inactive box is not there", Pixel(-2, 0, 0), nullptr},
        {"UI layer is outside the camera's mask", Pixel(0, 2, 0), nullptr},
        {"Ignore Raycast layer", Pixel(0, -2, 0), nullptr},
        {"turned bar: along z it is long", Pixel(0, 4, 1.8f), "Bar"},
        {"turned bar: along x it is thin", Pixel(1.2f, 4, 0), nullptr},
        {"disabled collider", Pixel(-2, 3, 0), nullptr},
        {"empty sky", {20, 1300}, nullptr},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        bool any = Physics::Raycast(*cam, c.pixel, hit);
        if (c.expected) {
            ASSERT_TRUE(any) << c.what;
            EXPECT_EQ(hit.gameObject->name(), c.expected) << c.what;
        } else {
            EXPECT_FALSE(any) << c.what << " hit " << (any ? hit.gameObject->name() : "");
        }
    }
}

TEST_F(RaycastTest, ReportsTheEntryPointAndDistance) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(*cam, {375, 667}, hit));
    // The camera's ray starts on its near plane (0.3 in front of it).
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 9.5f - 0.3f, 1e-3f);
    EXPECT_EQ(hit.transform, hit.gameObject->transform());
}

TEST_F(RaycastTest, MaskAndDistanceLimitTheHit) {
    RaycastHit hit;
    Ray ray{{0, 0, -10}, {0, 0, 1}};
    EXPECT_FALSE(Physics::Raycast(ray, hit, 9.0f)) << "Near starts 9.5 away";
    ASSERT_TRUE(Physics::Raycast(ray, hit, 9.6f));
    EXPECT_EQ(hit.gameObject->name(), "Near");
    GameObject::Find("Near")->SetLayer(LayerMask::kUIBlock);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f, ~LayerMask::Bit(LayerMask::kUIBlock)));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}

TEST_F(RaycastTest, FollowsAParentsScaleAndPlace) {
    auto* parent = GameObject::Create("Board");
    parent->transform()->SetPosition({0, -4, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    auto* tile = GameObject::Create("Tile", parent->transform());
    tile->transform()->SetLocalPosition({1, 0, 0});  // world (2, -4, 0), 2 wide
    tile->AddComponent<BoxCollider>(Vec3(0), Vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(*cam, Pixel(2.9f, -4, 0), hit));
    EXPECT_EQ(hit.gameObject, tile);
    // Just right of the box's front face (the box is 2 deep, so aim at its front).
    EXPECT_FALSE(Physics::Raycast(*cam, Pixel(3.1f, -4, -1), hit));
    ASSERT_TRUE(Physics::Raycast(*cam, Pixel(2.9f, -4, -1), hit));
    EXPECT_NEAR(hit.point.z, -1, 1e-3);
}

TEST_F(RaycastTest, DestroyedColliderIsNotHit) {
    Destroy(GameObject::Find("Near"));
    Frames(1);  // destruction lands at the end of the frame
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(*cam, {375, 667}, hit));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}

}  // namespace
}  // namespace tg
