// The collection viewer drawn through OpenGL under SDL's offscreen driver: the ring's picture
// shows the found building in front in its colours and the unfound ones beside it as black
// silhouettes. With TG_UI_REVIEW_DIR set the picture is kept there for a person to look at.
#include <gtest/gtest.h>

#include "HudPictureFixture.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "engine/core/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "support/PictureWindow.h"
#include "ui/play/BlockInfoUIController.h"

namespace tg {
namespace {

// A stand-in building: a sand-coloured box that grows with the tier.
void BoxBuilding(Country, int tier, Transform* anchor) {
    MeshBuilder b;
    const float h = 0.6f + 0.2f * static_cast<float>(tier);
    b.SetColor({0.90f, 0.74f, 0.50f, 1});
    b.Box({0, h * 0.5f, 0}, {1.2f, h, 1.2f});
    anchor->gameObject()->AddComponent<MeshRenderer>(
        b.Build("Building"), Material::Create(ShaderKind::Lit, Color::White()));
}

class CollectionPictureTest : public test::HudPictureFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        OpenPictureWindow("collection test", 450, 800, &BoxBuilding);
    }
};

TEST_F(CollectionPictureTest, RingShowsTheFoundBuildingAndSilhouettesOfTheOthers) {
    Record()._countryFoundTier[0] = 1;
    StartScene();
    Screen::SetSize(450, 800);
    auto* viewer =
        BlockInfoUIController::Create(UiKit::MakeCanvas("PanelUI", 20)->transform(), camera);
    Frames(1);
    Click(hud->_buildingInfoButton);
    RunFor(BlockInfoUIController::kSnapSeconds + 0.1);
    const Texture2D shot =
        test::Shot(TempDir() / "collection-ring.png", "TG_UI_REVIEW_DIR", [this] { Frames(1); });
    ASSERT_NE(viewer->_ringImage->texture(), nullptr) << "the ring's picture was never shown";
    const auto area = viewer->_ringImage->rectTransform()->ScreenBounds();
    int black = 0, coloured = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.yMax()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.xMax()); ++x) {
            const Color c = shot.GetPixel(x, y);
            if (c.r < 0.04f && c.g < 0.04f && c.b < 0.04f) ++black;
            // The sand colour: red well above blue, unlike the blue-grey background.
            if (c.r > c.b + 0.15f) ++coloured;
        }
    const float pixels = area.width * area.height;
    EXPECT_GT(coloured / pixels, 0.02f) << "no found building in front";
    EXPECT_GT(black / pixels, 0.001f) << "no silhouette of an unfound building";
}

}  // namespace
}  // namespace tg
