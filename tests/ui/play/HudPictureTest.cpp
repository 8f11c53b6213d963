// The HUD drawn through OpenGL under SDL's offscreen driver, at 9:16 and on a tall phone: the
// preview building shows in the progress readout on the card's own colour, the stock is
// readable on the item buttons, and the banner and the items-received panel draw. With
// TG_UI_REVIEW_DIR set the pictures are kept there for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "HudPictureFixture.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/PictureWindow.h"
#include "ui/play/HudBuildingPreview.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;

// A stand-in building for the picture: a block whose height grows with the tier, with a roof.
void SimpleBuilding(Country, int tier, Transform* anchor) {
    MeshBuilder b;
    const float h = 0.25f + 0.12f * static_cast<float>(tier);
    b.SetColor({0.86f, 0.70f, 0.46f, 1});
    b.Box({0, h * 0.5f, 0}, {0.6f, h, 0.6f});
    b.SetColor({0.78f, 0.30f, 0.24f, 1});
    b.Frustum({0, h, 0}, {0.66f, 0.66f}, {0, 0}, 0.3f);
    anchor->gameObject()->AddComponent<MeshRenderer>(
        b.Build("Building"), Material::Create(ShaderKind::Lit, Color::White()));
}

struct PictureCase {
    const char* name;
    int width;
    int height;
};

// Screen shapes drawn, all into one window of the largest: a second GL context in the same
// process could be taken for the first by the renderer, so the window is made once.
constexpr PictureCase kShapes[] = {{"9x16", 450, 800}, {"9x19.5", 450, 975}};

class HudPictureTest : public test::HudPictureFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        OpenPictureWindow("hud test", 450, 975, &SimpleBuilding);
    }

    // The next finished frame, kept for review as `file` when asked to.
    Texture2D Shot(const std::string& file) {
        return test::Shot(TempDir() / file, "TG_UI_REVIEW_DIR", [this] { Frames(1); });
    }
    // Share of the pixels of a screen rectangle (pixels) that are far from `colour`.
    static float ShareUnlike(const Texture2D& t, const RectTransform::Rect& r,
                             const Color& colour) {
        int n = 0, unlike = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                ++n;
                if (test::ColorDistance(t.GetPixel(x, y), colour) > 0.3f) ++unlike;
            }
        return n ? static_cast<float>(unlike) / static_cast<float>(n) : 0.0f;
    }
    static std::string File(const PictureCase& shape, const char* what) {
        return std::string("hud-") + shape.name + "-" + what + ".png";
    }
};

TEST_F(HudPictureTest, HudDrawsItsReadoutButtonsBannerAndPanel) {
    const Color sky{0.55f, 0.78f, 0.86f, 1};
    Record()._countryFoundTier[0] = 6;
    Record()._cleanerItemCount = 12;
    GameData::SetMissionType(0, Enums::MissionType::PlayInCountry);
    GameData::SetMaxMissionProgress(0, 3);
    StoreGame({1, 2, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 1});
    // A second snapshot, so the driver leaves the undo button live for the picture.
    GameData::_prevData->_prevRideIndexList.push_back(GameData::_prevData->_prevRideIndexList[0]);
    GameData::_prevData->_prevScoreList.push_back(0);
    StartScene();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(sky);

    for (const PictureCase& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        Screen::SetSize(shape.width, shape.height);
        Frames(2);
        const Texture2D play = Shot(File(shape, "play"));
        // The preview building stands on the card's own colour.
        const RawImage* preview = hud->_buildingPreview->_image.get();
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->texture(), nullptr) << "the picture was never given to the raw image";
        const auto area = preview->rectTransform()->ScreenBounds();
        const float building = ShareUnlike(play, area, UiKit::kPaper);
        EXPECT_GT(building, 0.08f) << "no building in the preview";
        EXPECT_LT(building, 0.6f) << "the preview is not on the card's colour";
        // The stock reads white on its bubble.
        const auto bubble = hud->_itemCountText[1]->rectTransform()->ScreenBounds();
        EXPECT_GT(ShareUnlike(play, bubble, UiKit::kAccent), 0.05f) << "no count on the hammer";
        // The item buttons draw over the 3D picture; their left halves are clear of the cancel
        // button that takes their place while targeting.
        auto undo = hud->_itemButtons[0]->gameObject()->rectTransform()->ScreenBounds();
        undo.width *= 0.5f;
        EXPECT_GT(ShareUnlike(play, undo, sky), 0.5f) << "no undo button";

        // Manual time of day: the switch wears its ring and the slider shows.
        hud->TimeCheckButtonEvent();
        Frames(2);
        const Texture2D manual = Shot(File(shape, "time"));
        const auto time = hud->_timeCheckButton->gameObject()->rectTransform()->ScreenBounds();
        const Color ring = manual.GetPixel(static_cast<int>(time.x + time.width * 0.03f),
                                           static_cast<int>(time.center().y));
        EXPECT_LT(test::ColorDistance(ring, UiKit::kAccent), 0.35f) << "no ring on the switch";
        const auto slider = hud->_timeSlider->gameObject()->rectTransform()->ScreenBounds();
        EXPECT_GT(ShareUnlike(manual, slider, sky), 0.5f) << "no slider";
        hud->TimeCheckButtonEvent();

        hud->CleanerItemButtonEvent();
        SettleSlide();
        const Texture2D targeting = Shot(File(shape, "targeting"));
        const auto banner = hud->_skillInfoUIAnchor->transform()
                                ->Find("SkillInfoPanel")
                                ->gameObject()
                                ->rectTransform()
                                ->ScreenBounds();
        EXPECT_GT(ShareUnlike(targeting, banner, sky), 0.8f) << "no banner";
        EXPECT_LT(ShareUnlike(targeting, undo, sky), 0.05f) << "the items stayed";
        hud->SkillCancelButtonEvent();
        SettleSlide();

        itemCount->SetOnUI(
            {{ItemType::Undo, 1}, {ItemType::ClearLowTier, 2}, {ItemType::TierUp, 3}});
        RunFor(0.15);
        const Texture2D received = Shot(File(shape, "received"));
        const auto display = itemCount->_itemObj[2]->rectTransform()->ScreenBounds();
        EXPECT_GT(ShareUnlike(received, display, UiKit::kPaper), 0.2f) << "no item display";
        itemCount->CloseImmediate();
    }
}

}  // namespace
}  // namespace tg
