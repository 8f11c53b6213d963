// The mission list over the HUD, drawn through OpenGL under SDL's offscreen driver, with one
// entry in each state: the complete one shows its claim button, the running one a progress bar
// filled as far as its progress, the empty one its refill button. With TG_UI_REVIEW_DIR set
// the picture is kept there for a person to look at.
#include <gtest/gtest.h>

#include "HudPictureFixture.h"
#include "app/Missions.h"
#include "app/UiKit.h"
#include "engine/core/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/PictureWindow.h"
#include "ui/panels/MissionItemUIController.h"
#include "ui/panels/MissionUIController.h"

namespace tg {
namespace {

using MissionType = Enums::MissionType;

constexpr int kW = 450, kH = 800;

void BoxBuilding(Country, int tier, Transform* anchor) {
    MeshBuilder b;
    b.SetColor({0.90f, 0.74f, 0.50f, 1});
    b.Box({0, 0.4f + 0.1f * static_cast<float>(tier), 0}, {1.2f, 0.8f, 1.2f});
    anchor->gameObject()->AddComponent<MeshRenderer>(
        b.Build("Building"), Material::Create(ShaderKind::Lit, Color::White()));
}

class MissionListPictureTest : public test::HudPictureFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        OpenPictureWindow("mission list test", kW, kH, &BoxBuilding);
    }
    // The share of the pixels inside `rect` within a small distance of `color`.
    static float Share(const Texture2D& shot, const RectTransform::Rect& rect, const Color& color) {
        int near = 0, all = 0;
        for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
            for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x, ++all)
                if (test::ColorDistance(shot.GetPixel(x, y), color) < 0.12f) ++near;
        return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
    }
};

TEST_F(MissionListPictureTest, EachEntryShowsItsState) {
    GameData::SetIsFirstMissionClear();
    GameData::SetMissionType(0, MissionType::Share);
    GameData::SetMissionProgress(0, 1);
    GameData::SetMaxMissionProgress(0, 1);
    GameData::SetMissionRewardItemType(0, Enums::ItemType::ClearLowTier);
    GameData::SetMissionRewardCount(0, 2);
    GameData::SetMissionType(1, MissionType::ConstructTier);
    GameData::SetMissionParam(1, 0, 5);
    GameData::SetMissionProgress(1, 2);
    GameData::SetMaxMissionProgress(1, 5);
    GameData::SetMissionRewardCount(1, 1);
    Missions::EmptySlot(2);
    GameData::SetMissionRefreshTime(2, Clock::Now().AddHours(5));
    StartScene();
    Screen::SetSize(kW, kH);
    auto* list = MissionUIController::Create(UiKit::MakeCanvas("PanelUI", 10)->transform());
    Frames(1);
    list->SetOnUI();
    RunFor(0.6);  // the panel's opening clip
    const Texture2D shot =
        test::Shot(TempDir() / "mission-list.png", "TG_UI_REVIEW_DIR", [this] { Frames(1); });

    const auto bounds = [](const Component* c) {
        return c->gameObject()->rectTransform()->ScreenBounds();
    };
    const MissionItemUIController* done = list->_missionItem[0];
    const MissionItemUIController* running = list->_missionItem[1];
    const MissionItemUIController* empty = list->_missionItem[2];
    EXPECT_GT(Share(shot, bounds(done->_collectRewardButton), UiKit::kAccent), 0.5f)
        << "no claim button on the complete entry";
    EXPECT_GT(Share(shot, bounds(empty->_refillButton), UiKit::kCalm), 0.5f)
        << "no refill button on the empty entry";
    // The bar is filled two fifths of its length, from the left.
    auto gauge = bounds(running->_progressGaugeImage);
    const float filled = Share(shot, gauge, UiKit::kCalm);
    EXPECT_NEAR(filled, 0.4f, 0.1f);
    gauge.x += gauge.width * 0.5f;
    gauge.width *= 0.5f;
    EXPECT_LT(Share(shot, gauge, UiKit::kCalm), 0.05f) << "the right half stays empty";
}

}  // namespace
}  // namespace tg
