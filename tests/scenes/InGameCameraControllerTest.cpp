// The play camera headless: fitting the views to the screen, gliding between views, the flight
// to the landmark with its endless sway and look-at, the way back, and the turn of the anchor.
#include <gtest/gtest.h>

#include <cmath>

#include "board/InGameCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LayerMask.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

const Vec3 kPlayPos{0.0f, 18.6f, -12.9f};

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

class InGameCameraControllerTest : public test::EngineFixture {
protected:
    void TearDown() override {
        Screen::SetSize(750, 1334);
        EngineFixture::TearDown();
    }
    // The rig on a screen of w x h, after its first frame (the screen fit happens at start).
    InGameCameraController* Start(int w = 750, int h = 1334) {
        Screen::SetSize(w, h);
        cam = InGameCameraController::Create(kPlayPos, Vec3(0.0f), 30.0f);
        Frames(1);
        return cam;
    }
    Transform* CamT() const { return cam->CameraTransform(); }
    // A stand-in for the landmark block, on a tile off the board's middle.
    Transform* MakeTarget(const Vec3& at = Vec3(1.5f, 0.2f, -0.5f)) {
        GameObject* target = GameObject::Create("Landmark");
        target->transform()->SetPosition(at);
        return target->transform();
    }

    InGameCameraController* cam = nullptr;
};

TEST_F(InGameCameraControllerTest, TheRigIsTheTaggedMainCameraUnderItsAnchor) {
    Start();
    ASSERT_EQ(InGameCameraController::_instance, cam);
    EXPECT_EQ(Camera::main(), cam->_mainCamera.get());
    ASSERT_NE(cam->_mainCamAnchor, nullptr);
    EXPECT_EQ(cam->_mainCamAnchor->gameObject()->name(), "MainCamAnchor");
    EXPECT_NEAR(cam->_mainCamAnchor->eulerAngles().y, 315.0f, 1e-3f);
    ExpectNear(cam->_originPos, kPlayPos);
    // The interface layers are drawn by cameras of their own.
    const std::uint32_t mask = cam->_mainCamera->cullingMask();
    EXPECT_EQ(mask & LayerMask::Bit(LayerMask::kUI), 0u);
    EXPECT_EQ(mask & LayerMask::Bit(LayerMask::kUIBlock), 0u);
    EXPECT_NE(mask & LayerMask::Bit(LayerMask::kDefault), 0u);
    GameObject::Find("MainCamAnchor")->SetActive(false);
    Frames(1);
    EXPECT_EQ(InGameCameraController::_instance, cam) << "deactivating is not destroying";
    Destroy(GameObject::Find("MainCamAnchor", true));
    Frames(1);
    EXPECT_EQ(InGameCameraController::_instance, nullptr);
}

struct ScreenCase {
    const char* name;
    int width, height;
    float t;  // how far the views move towards the narrow-screen layout
};

class ScreenFitTest : public InGameCameraControllerTest,
                      public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenFitTest, ViewsMoveTowardsTheNarrowLayoutByTheScreenRatio) {
    const ScreenCase& c = GetParam();
    Start(c.width, c.height);
    const Vec3 offset = (cam->_iphoneXOriginCameraPos - kPlayPos) * c.t;
    ExpectNear(cam->_inPlayCameraPos, kPlayPos + offset);
    ExpectNear(cam->_creditCameraPos, Vec3(0.0f, 27.2f, -13.44f) + offset);
    ExpectNear(cam->_noMoreMoveCameraPos, Vec3(0.0f, 22.2f, -13.44f) + offset);
    // The camera stands in the play view at once, still at its laid-out angle.
    ExpectNear(CamT()->localPosition(), cam->_inPlayCameraPos);
    EXPECT_LT(AngleBetween(CamT()->localRotation(), cam->_originRotate), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFitTest,
    ::testing::Values(ScreenCase{"NineBySixteen", 1080, 1920, 0.0f},
                      // 750 x 1334 is a hair narrower than 9:16.
                      ScreenCase{"Phone750", 750, 1334, (0.5625f - 750.0f / 1334.0f) / 0.10067734f},
                      ScreenCase{"Tablet", 1536, 2048, 0.0f},
                      ScreenCase{"Landscape", 1920, 1080, 0.0f},
                      ScreenCase{"Narrowest", 1125, 2436, 1.0f},
                      // 1080 x 2160 is 0.5 wide: 0.0625 of the 0.10067734 span.
                      ScreenCase{"EighteenByNine", 1080, 2160, 0.0625f / 0.10067734f},
                      // Beyond the narrowest layout the views keep moving along the same line.
                      ScreenCase{"Narrower", 800, 2000, (0.5625f - 0.4f) / 0.10067734f}),
    [](const auto& info) { return info.param.name; });

TEST_F(InGameCameraControllerTest, NarrowestScreenPlaysFromTheNarrowLayout) {
    Start(1125, 2436);
    ExpectNear(cam->_inPlayCameraPos, Vec3(0.0f, 22.7f, -15.7f));
    ExpectNear(CamT()->localPosition(), Vec3(0.0f, 22.7f, -15.7f));
}

TEST_F(InGameCameraControllerTest, AResizedWindowRefitsTheViewsAndKeepsTheCameraInItsView) {
    const Vec3 narrowOffset = (Vec3(0.0f, 22.7f, -15.7f) - kPlayPos);  // at 1125 x 2436
    const struct {
        const char* name;
        void (*before)(InGameCameraController&);
        Vec3 (*view)(const InGameCameraController&);  // where the camera ends, refitted
    } cases[] = {
        {"resting in the play view", [](InGameCameraController&) {},
         [](const InGameCameraController& c) { return c._inPlayCameraPos; }},
        {"resting at the dead end",
         [](InGameCameraController& c) { c.PlayNoMoreMoveCameraAction(0.0f); },
         [](const InGameCameraController& c) { return c._noMoreMoveCameraPos; }},
        {"gliding to the credits",
         [](InGameCameraController& c) { c.PlayCreditCameraAction(2.0f); },
         [](const InGameCameraController& c) { return c._creditCameraPos; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (cam) {
            Destroy(GameObject::Find("MainCamAnchor", true));
            Frames(1);
        }
        Start(1920, 1080);
        c.before(*cam);
        Frames(1);
        Screen::SetSize(1125, 2436);
        RunFor(0.5);
        ExpectNear(cam->_inPlayCameraPos, kPlayPos + narrowOffset);
        ExpectNear(cam->_noMoreMoveCameraPos, Vec3(0.0f, 22.2f, -13.44f) + narrowOffset);
        ExpectNear(CamT()->localPosition(), c.view(*cam));
    }
    // At the landmark the camera stays with it; the way back goes to the refitted play view.
    Transform* landmark = MakeTarget();
    cam->SetZoomTarget(landmark);
    RunFor(2.0);
    const Vec3 swaying = CamT()->localPosition();
    Screen::SetSize(1920, 1080);
    Frames(1);
    EXPECT_LT(glm::length(CamT()->localPosition() - swaying), 0.1f);
    cam->SetZoomOut();
    RunFor(2.0);
    ExpectNear(CamT()->localPosition(), kPlayPos);
}

struct ViewCase {
    const char* name;
    void (*action)(InGameCameraController&, float duration);
    Vec3 (*view)(const InGameCameraController&);
};

class ViewMoveTest : public InGameCameraControllerTest,
                     public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewMoveTest, GlidesToTheViewOverTheDurationAndStays) {
    const ViewCase& c = GetParam();
    Start(1080, 2160);  // a fitted screen: the views are the moved ones
    // Start from somewhere else, so every view is a real move.
    CamT()->SetLocalPosition(Vec3(0.0f, 30.0f, -20.0f));
    const Vec3 from = CamT()->localPosition();
    const Vec3 to = c.view(*cam);
    c.action(*cam, 0.8f);
    RunFor(0.4);
    // Half way in time is half way in distance on an ease-in-out curve.
    ExpectNear(CamT()->localPosition(), (from + to) * 0.5f, 0.15f);
    RunFor(0.4);
    ExpectNear(CamT()->localPosition(), to);
    RunFor(1.0);
    ExpectNear(CamT()->localPosition(), to);
    EXPECT_LT(AngleBetween(CamT()->localRotation(), cam->_originRotate), 1e-2f)
        << "a view change keeps the camera's angle";
}

INSTANTIATE_TEST_SUITE_P(
    Views, ViewMoveTest,
    ::testing::Values(
        ViewCase{"Play", [](InGameCameraController& c, float d) { c.PlayGameCameraAction(d); },
                 [](const InGameCameraController& c) { return c._inPlayCameraPos; }},
        ViewCase{"NoMoreMove",
                 [](InGameCameraController& c, float d) { c.PlayNoMoreMoveCameraAction(d); },
                 [](const InGameCameraController& c) { return c._noMoreMoveCameraPos; }},
        ViewCase{"Credits", [](InGameCameraController& c, float d) { c.PlayCreditCameraAction(d); },
                 [](const InGameCameraController& c) { return c._creditCameraPos; }}),
    [](const auto& info) { return info.param.name; });

TEST_F(InGameCameraControllerTest, ALaterViewChangeTakesOverFromAnEarlierOne) {
    Start();
    cam->PlayNoMoreMoveCameraAction(0.5f);
    RunFor(0.2);
    cam->PlayGameCameraAction(0.5f);
    RunFor(0.6);
    ExpectNear(CamT()->localPosition(), cam->_inPlayCameraPos);
}

TEST_F(InGameCameraControllerTest, ZoomFliesToTheLandmarkThenSwaysEndlessly) {
    Start();
    Transform* target = MakeTarget();
    // Placed in the anchor's frame, like every view.
    const Vec3 close =
        cam->_mainCamAnchor->InverseTransformPoint(target->position()) + Vec3(0.0f, 5.0f, -5.0f);
    cam->SetZoomTarget(target);
    ExpectNear(cam->_leftAniPos, close + Vec3(-1.5f, 0.0f, 0.0f));
    ExpectNear(cam->_rightAniPos, close + Vec3(1.5f, 0.0f, 0.0f));
    RunFor(0.75);
    EXPECT_FALSE(cam->_isZoomInAction) << "the look-at starts on arrival";
    RunFor(0.75);
    ExpectNear(CamT()->localPosition(), close, 0.05f);
    EXPECT_TRUE(cam->_isZoomInAction);
    // First to the right over 4 s, then 8 s each way, on and on.
    RunFor(4.0);
    ExpectNear(CamT()->localPosition(), cam->_rightAniPos, 0.05f);
    RunFor(8.0);
    ExpectNear(CamT()->localPosition(), cam->_leftAniPos, 0.05f);
    RunFor(4.0);
    // Half way back to the right.
    ExpectNear(CamT()->localPosition(), close, 0.1f);
    RunFor(4.0);
    ExpectNear(CamT()->localPosition(), cam->_rightAniPos, 0.05f);
    RunFor(8.0);
    ExpectNear(CamT()->localPosition(), cam->_leftAniPos, 0.05f);
    // All the while it has turned to look at the landmark.
    const Vec3 toTarget = glm::normalize(target->position() - CamT()->position());
    EXPECT_GT(glm::dot(CamT()->forward(), toTarget), 0.999f);
}

TEST_F(InGameCameraControllerTest, ZoomOutEndsTheSwayAndTurnsBackToThePlayAngle) {
    Start();
    Transform* target = MakeTarget();
    cam->SetZoomTarget(target);
    RunFor(3.0);
    ASSERT_TRUE(cam->_isZoomInAction);
    cam->SetZoomOut();
    EXPECT_FALSE(cam->_isZoomInAction);
    RunFor(1.5);
    ExpectNear(CamT()->localPosition(), cam->_inPlayCameraPos, 1e-3f);
    RunFor(3.0);
    // No sway is left running.
    ExpectNear(CamT()->localPosition(), cam->_inPlayCameraPos, 1e-3f);
    EXPECT_LT(AngleBetween(CamT()->localRotation(), cam->_originRotate), 0.1f);
}

TEST_F(InGameCameraControllerTest, ZoomOutDuringTheFlightCancelsIt) {
    Start();
    Transform* target = MakeTarget();
    cam->SetZoomTarget(target);
    RunFor(0.7);
    cam->SetZoomOut();
    RunFor(1.5);
    ExpectNear(CamT()->localPosition(), cam->_inPlayCameraPos);
    EXPECT_FALSE(cam->_isZoomInAction) << "the cancelled flight never arrives";
    RunFor(5.0);
    ExpectNear(CamT()->localPosition(), cam->_inPlayCameraPos);
    EXPECT_LT(AngleBetween(CamT()->localRotation(), cam->_originRotate), 0.1f);
}

TEST_F(InGameCameraControllerTest, TheLookAtTurnsGraduallyNotAtOnce) {
    Start();
    Transform* target = MakeTarget(Vec3(-1.5f, 0.2f, 1.5f));
    cam->SetZoomTarget(target);
    RunFor(1.5);
    ASSERT_TRUE(cam->_isZoomInAction);
    auto error = [&] {
        return glm::degrees(std::acos(std::min(
            1.0f,
            glm::dot(CamT()->forward(), glm::normalize(target->position() - CamT()->position())))));
    };
    const float before = error();
    Frames(1);
    const float after = error();
    EXPECT_GT(before, 2.0f) << "the camera still looks the play view's way on arrival";
    EXPECT_LT(after, before);
    EXPECT_GT(after, before * 0.8f) << "one frame turns it by about a twentieth";
}

struct AnchorCase {
    float angle;
    float yaw;  // the anchor's world yaw, 0..360
};

class AnchorRotateTest : public InGameCameraControllerTest,
                         public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorRotateTest, TheAnchorTurnsTheWholeViewRoundTheBoard) {
    Start();
    const Vec3 local = CamT()->localPosition();
    const float distance = glm::length(Vec3(CamT()->position().x, 0, CamT()->position().z));
    cam->SetMainCamAnchorRotate(GetParam().angle);
    EXPECT_NEAR(cam->_mainCamAnchor->eulerAngles().y, GetParam().yaw, 1e-2f);
    ExpectNear(CamT()->localPosition(), local);
    // The camera keeps its distance from the board's axis and height; only its side changes.
    const Vec3 world = CamT()->position();
    EXPECT_NEAR(glm::length(Vec3(world.x, 0, world.z)), distance, 1e-3f);
    const float expected = glm::radians(GetParam().yaw);
    EXPECT_NEAR(world.x, local.z * std::sin(expected), 1e-3f);
    EXPECT_NEAR(world.z, local.z * std::cos(expected), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Angles, AnchorRotateTest,
                         ::testing::Values(AnchorCase{0.0f, 315.0f}, AnchorCase{30.0f, 345.0f},
                                           AnchorCase{-30.0f, 285.0f}, AnchorCase{-15.5f, 299.5f}));

}  // namespace
}  // namespace tg
