// The play scene drawn through OpenGL after the window changes shape, as a player dragging its
// edge or going fullscreen sees it: the picture fills the new surface, the camera keeps the
// board square and centred, and the HUD's corners follow the window's. With
// TG_SCENE_REVIEW_DIR set the pictures are kept there for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "board/PlayBoardController.h"
#include "engine/core/App.h"
#include "engine/core/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "scenes/InGameSceneSetup.h"
#include "support/PictureWindow.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg {
namespace {

using Setup = test::InGameSceneSetup;

class ResizedWindowPictureTest : public test::InGameSceneSetup {
protected:
    void SetUp() override {
        InGameSceneSetup::SetUp();
        if (!_window.Open("resize test", 375, 667))
            GTEST_SKIP() << "no OpenGL 3.3 context under SDL's offscreen driver";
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
    Texture2D Shot(const std::string& file) {
        return test::Shot(TempDir() / file, "TG_SCENE_REVIEW_DIR", [this] { Frames(1); });
    }
    test::PictureWindow _window;
};

TEST_F(ResizedWindowPictureTest, TheBoardAndTheHudFitEachNewShapeOfTheWindow) {
    const Setup::Tiers tiers = {1, 2, 3, 0, 2, 1, 0, 3, 4, 0, 1, 2, 0, 0, 0, 5};
    InGameScene::Parts parts = Setup::Load(Country::Egypt, Enums::DifficultyState::Normal, &tiers);
    Frames(3);
    const struct {
        const char* name;
        int w, h;
    } shapes[] = {{"landscape-16x9", 667, 375}, {"landscape-4x3", 500, 375}, {"tall", 300, 700}};
    PlaySceneUIController* hud = PlaySceneUIController::_instance;
    ASSERT_NE(hud, nullptr);
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        App::window()->Resize(shape.w, shape.h);
        Frames(3);
        ASSERT_EQ(Screen::width(), shape.w);
        const Texture2D frame = Shot(std::string("resized-") + shape.name + ".png");
        ASSERT_EQ(frame.width(), shape.w) << "the picture kept the old surface's size";
        ASSERT_EQ(frame.height(), shape.h);

        // The board sits in the middle, and its two sides are as long on screen as each other
        // (a projection left at the old shape would stretch one).
        const Vec2 a = Setup::TileScreen(parts, 0, 0), b = Setup::TileScreen(parts, 3, 0),
                   c = Setup::TileScreen(parts, 0, 3), d = Setup::TileScreen(parts, 3, 3);
        const Vec2 middle = (a + b + c + d) * 0.25f;
        EXPECT_NEAR(middle.x, static_cast<float>(shape.w) / 2, static_cast<float>(shape.w) * 0.05f);
        EXPECT_NEAR(glm::length(b - a), glm::length(c - a), glm::length(c - a) * 0.05f);
        for (const Vec2& corner : {a, b, c, d}) {
            EXPECT_GT(corner.x, 0.0f);
            EXPECT_LT(corner.x, static_cast<float>(shape.w));
        }

        // The pause button keeps to the top right corner, drawn there in its light colour.
        const auto pause = hud->_settingButton->gameObject()->rectTransform()->ScreenBounds();
        EXPECT_NEAR(pause.x + pause.width, static_cast<float>(shape.w), pause.width);
        EXPECT_NEAR(pause.y + pause.height, static_cast<float>(shape.h), pause.height);
        const Color face = frame.GetPixel(static_cast<int>(pause.x + pause.width * 0.5f),
                                          static_cast<int>(pause.y + pause.height * 0.85f));
        EXPECT_GT(face.r, 0.8f);
        EXPECT_GT(face.g, 0.8f);
    }
}

}  // namespace
}  // namespace tg
