// The gift balloon and the start gift drawn through OpenGL under SDL's offscreen driver: the
// balloon shows over the board only while it crosses, where its touch area is, and the start
// gift's picture shows the building it offers. With TG_UI_REVIEW_DIR set the pictures are kept
// there for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "HudPictureFixture.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "model/GameData.h"
#include "support/PictureWindow.h"
#include "ui/play/AdBalloonController.h"
#include "ui/play/HudBuildingPreview.h"
#include "ui/play/StartAdUIController.h"

namespace tg {
namespace {

constexpr Color kSky{0.55f, 0.78f, 0.86f, 1};
constexpr Color kMagenta{0.9f, 0.1f, 0.8f, 1};

void SimpleBuilding(Country, int tier, Transform* anchor) {
    MeshBuilder b;
    const float h = 0.25f + 0.12f * static_cast<float>(tier);
    b.SetColor({0.86f, 0.70f, 0.46f, 1});
    b.Box({0, h * 0.5f, 0}, {0.6f, h, 0.6f});
    anchor->gameObject()->AddComponent<MeshRenderer>(
        b.Build("Building"), Material::Create(ShaderKind::Lit, Color::White()));
}

// A flat-coloured ball standing on its origin, easy to find in a picture.
GameObject* BallModel() {
    MeshBuilder b;
    b.SetColor(kMagenta);
    b.Sphere({0, 0.8f, 0}, 0.5f, 12, 8);
    GameObject* go = GameObject::Create("Model");
    go->AddComponent<MeshRenderer>(b.Build("Ball"),
                                   Material::Create(ShaderKind::Unlit, Color::White()));
    return go;
}

class GiftsPictureTest : public test::HudPictureFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        OpenPictureWindow("gifts test", 450, 800, &SimpleBuilding);
        Screen::SetSize(450, 800);
    }
    Texture2D Shot(const std::string& file) {
        return test::Shot(TempDir() / file, "TG_UI_REVIEW_DIR", [this] { Frames(1); });
    }
    static int CountNear(const Texture2D& t, const Color& c) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x)
                if (test::ColorDistance(t.GetPixel(x, y), c) < 0.25f) ++n;
        return n;
    }
};

TEST_F(GiftsPictureTest, TheBalloonShowsOverTheBoardWhileItCrossesWithItsTouchAreaOnIt) {
    StartScene();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kSky);
    AdBalloonController* balloon = AdBalloonController::Create(
        hud->transform()->parent()->gameObject()->GetComponent<Canvas>(), BallModel());
    Frames(2);
    EXPECT_EQ(CountNear(Shot("balloon-parked.png"), kMagenta), 0);

    // Half way across, without drawing three minutes of frames for the wait.
    balloon->StopSequence("MoveAdballoon");
    balloon->_isEnabled = true;
    balloon->_touchButton->gameObject()->SetActive(true);
    balloon->transform()->SetPosition(balloon->transform()->position() * Vec3(0, 1, 1));
    Frames(2);
    const Texture2D crossing = Shot("balloon-crossing.png");
    EXPECT_GT(CountNear(crossing, kMagenta), 500) << "no balloon in the picture";
    // The touch area covers the envelope.
    const auto touch = balloon->_touchButton->gameObject()->rectTransform()->ScreenBounds();
    const Color middle =
        crossing.GetPixel(static_cast<int>(touch.center().x), static_cast<int>(touch.center().y));
    EXPECT_LT(test::ColorDistance(middle, kMagenta), 0.25f);
    // The upper half of the screen: over the board, under the HUD's top.
    EXPECT_GT(touch.center().y, 400.0f);
    EXPECT_LT(touch.center().y, 720.0f);
}

TEST_F(GiftsPictureTest, TheStartGiftShowsTheBuildingItOffers) {
    StartScene();
    StartAdUIController* panel =
        StartAdUIController::Create(UiKit::MakeCanvas("StartAdCanvas", 10)->transform());
    Frames(1);
    panel->SetOnUI(7);
    RunFor(0.4);
    const Texture2D shot = Shot("start-gift.png");
    const RawImage* picture = panel->_preview->_image.get();
    ASSERT_NE(picture->texture(), nullptr) << "the picture was never given to the raw image";
    const auto area = picture->rectTransform()->ScreenBounds();
    int building = 0, n = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x, ++n)
            if (test::ColorDistance(shot.GetPixel(x, y), {0.91f, 0.88f, 0.82f, 1}) > 0.3f)
                ++building;
    EXPECT_GT(building, n / 12) << "no building in the picture";
    EXPECT_LT(building, n * 3 / 4) << "the picture is not on the frame's colour";
}

}  // namespace
}  // namespace tg
