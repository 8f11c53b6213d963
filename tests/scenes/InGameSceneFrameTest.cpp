// Whole frames of the play scene as a player sees them, drawn through OpenGL under SDL's
// offscreen driver in a portrait window: the board between the HUD's groups, the buildings
// telling their tiers apart on the board, the HUD over the 3D picture and out of the board's
// way. With TG_SCENE_REVIEW_DIR set the pictures are kept there for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "board/BlockController.h"
#include "board/PlayBoardController.h"
#include "board/TileController.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "scenes/InGameSceneSetup.h"
#include "support/PictureWindow.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg {
namespace {

using Setup = test::InGameSceneSetup;

constexpr int kW = 375, kH = 667;

class InGameSceneFrameTest : public test::InGameSceneSetup {
protected:
    void SetUp() override {
        InGameSceneSetup::SetUp();
        if (!_window.Open("play scene test", kW, kH))
            GTEST_SKIP() << "no OpenGL 3.3 context under SDL's offscreen driver";
        Screen::SetSize(kW, kH);
        if (!_window.Install(test::PictureWindow::Renderers::SceneAndInterface))
            GTEST_SKIP() << "the OpenGL backend did not start";
        RenderSettings::Reset();
    }
    void TearDown() override {
        InGameSceneSetup::TearDown();  // objects go while their GL context still lives
        _window.Close();
        RenderSettings::Reset();
        Screen::SetSize(750, 1334);
    }

    // The next finished frame (3D and interface), kept for review as `file` when asked to.
    Texture2D Shot(const std::string& file) {
        return test::Shot(TempDir() / file, "TG_SCENE_REVIEW_DIR", [this] { Frames(1); });
    }
    // Share of a rectangle's pixels that changed between two pictures.
    static float Changed(const Texture2D& a, const Texture2D& b, int x0, int y0, int x1, int y1) {
        int n = 0, changed = 0;
        for (int y = std::max(0, y0); y < std::min(kH, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(kW, x1); ++x, ++n)
                if (test::ColorDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > 0.15f) ++changed;
        return n ? static_cast<float>(changed) / static_cast<float>(n) : 0.0f;
    }
    test::PictureWindow _window;
};

TEST_F(InGameSceneFrameTest, APlayerSeesTheBoardBetweenTheHudGroups) {
    const Setup::Tiers tiers = {1, 2, 3, 4, 5, 6, 7, 0, 2, 1, 0, 3, 4, 0, 1, 2};
    InGameScene::Parts parts = Setup::Load(Country::Egypt, Enums::DifficultyState::Normal, &tiers);
    Frames(3);
    const Texture2D frame = Shot("play-scene.png");

    // Every tile of the board lies in the band between the top group and the item buttons.
    PlaySceneUIController* hud = PlaySceneUIController::_instance;
    ASSERT_NE(hud, nullptr);
    const float bottomTop =
        hud->_itemButtons[0]->gameObject()->rectTransform()->ScreenBounds().yMax();
    const float topBottom = hud->_settingButton->gameObject()->rectTransform()->ScreenBounds().y;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const Vec2 s = Setup::TileScreen(parts, i, j);
            EXPECT_GT(s.y, bottomTop) << "tile " << i << "," << j;
            EXPECT_LT(s.y, topBottom) << "tile " << i << "," << j;
            EXPECT_GT(s.x, 0.0f);
            EXPECT_LT(s.x, static_cast<float>(kW));
        }
    // The HUD is drawn over the 3D picture: the hammer's button face is its own light colour,
    // not the sea's blue.
    const auto hammer = hud->_itemButtons[1]->gameObject()->rectTransform()->ScreenBounds();
    const Color face = frame.GetPixel(static_cast<int>(hammer.x + hammer.width * 0.5f),
                                      static_cast<int>(hammer.y + hammer.height * 0.85f));
    EXPECT_GT(face.r, 0.8f);
    EXPECT_GT(face.g, 0.8f);
    // The sea between the groups is blue.
    const Color sea = frame.GetPixel(8, kH / 2 + kH / 5);
    EXPECT_GT(sea.b, sea.r + 0.2f);
}

TEST_F(InGameSceneFrameTest, BuildingsOnTheBoardDifferByTier) {
    Setup::Tiers tiers{};
    tiers[2 * 4 + 1] = 1;
    InGameScene::Parts parts = Setup::Load(Country::USA, Enums::DifficultyState::Master, &tiers);
    Frames(3);
    BlockController* block = parts.board->GetTile(2, 1)->GetBlock();
    ASSERT_NE(block, nullptr);
    const Vec2 base = Setup::TileScreen(parts, 2, 1);
    const Vec3 top = parts.mainCamera->WorldToScreenPoint(
        parts.board->GetTile(2, 1)->transform()->position() + Vec3(0.0f, 1.4f, 0.0f));
    const int x = static_cast<int>(base.x), y = static_cast<int>(base.y);
    const int half = 26, above = static_cast<int>(top.y) - y;
    Texture2D previous = Shot("usa-tier-1.png");
    for (int tier : {2, 5, 9, 12, 14}) {
        block->SetTierImmediate(tier);
        Texture2D now = Shot("usa-tier-" + std::to_string(tier) + ".png");
        EXPECT_GT(Changed(previous, now, x - half, y - half / 2, x + half, y + above), 0.05f)
            << "tier " << tier;
        // Only that tile's neighbourhood changes; the far corner of the board stays as it was.
        const Vec2 far = Setup::TileScreen(parts, 0, 3);
        EXPECT_LT(Changed(previous, now, static_cast<int>(far.x) - 10, static_cast<int>(far.y) - 5,
                          static_cast<int>(far.x) + 10, static_cast<int>(far.y) + 5),
                  0.02f)
            << "tier " << tier;
        previous = std::move(now);
    }
}

}  // namespace
}  // namespace tg
