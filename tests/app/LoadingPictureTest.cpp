// The loading indicator as drawn: the last frame before a scene change is dimmed whole, with the
// word on its card in the middle.
#include <gtest/gtest.h>

#include "app/LoadingUIController.h"
#include "app/LocalizationManager.h"
#include "app/SceneFlow.h"
#include "app/UiKit.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/PictureWindow.h"

namespace tg {
namespace {

class LoadingPictureTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        if (!_window.Open("loading test", 375, 667))
            GTEST_SKIP() << "no OpenGL 3.3 context under SDL's offscreen driver";
        if (!_window.Install(test::PictureWindow::Renderers::SceneAndInterface))
            GTEST_SKIP() << "the OpenGL backend did not start";
        SceneManager::Register("Next", [] {});
        GameObject::Create("LocalizationManager")
            ->AddComponent<LocalizationManager>()
            ->LoadScript(SystemLanguage::English);
        // A bright screen under the indicator.
        GameObject* paper =
            GameObject::CreateUI("Paper", UiKit::MakeCanvas("Screen", 0)->transform());
        UiKit::Stretch(paper);
        paper->AddComponent<Image>()->SetColor(UiKit::kPaper);
        loading = LoadingUIController::Create();
        Frames(2);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        _window.Close();
    }
    Texture2D Shot(const char* file, bool leave) {
        bool asked = false;
        return test::Shot(TempDir() / file, "TG_UI_REVIEW_DIR", [&] {
            if (leave && !asked) SceneFlow::Load("Next");
            asked = true;
            Frames(1);
        });
    }

    LoadingUIController* loading = nullptr;
    test::PictureWindow _window;
};

TEST_F(LoadingPictureTest, TheFrameBeforeASceneChangeIsCovered) {
    const Texture2D before = Shot("loading-before.png", false);
    const Texture2D leaving = Shot("loading-leaving.png", true);
    const int w = before.width(), h = before.height();
    // The corner: paper before, dimmed while leaving.
    EXPECT_LT(test::ColorDistance(before.GetPixel(4, 4), UiKit::kPaper), 0.1f);
    EXPECT_GT(test::ColorDistance(leaving.GetPixel(4, 4), UiKit::kPaper), 0.5f);
    // The middle: the dark card with light letters on it.
    int light = 0, dark = 0;
    for (int y = h / 2 - 20; y < h / 2 + 20; ++y)
        for (int x = w / 2 - 80; x < w / 2 + 80; ++x) {
            const Color c = leaving.GetPixel(x, y);
            if (c.r + c.g + c.b > 2.4f) ++light;
            if (c.r + c.g + c.b < 0.9f) ++dark;
        }
    EXPECT_GT(light, 60) << "no word on the card";
    EXPECT_GT(dark, 3000) << "no card";
}

}  // namespace
}  // namespace tg
