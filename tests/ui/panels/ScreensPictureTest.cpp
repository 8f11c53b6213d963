// The settings switches and the terms' tick boxes as drawn: a switch that is on is teal with
// its knob at the right, off it is grey with the knob at the left; an empty box is a frame the
// row shows through, a ticked one is filled with a white tick.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "app/UiKit.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/PictureWindow.h"

namespace tg::test {
namespace {

class ScreensPictureTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        if (!_window.Open("screens test", 375, 667))
            GTEST_SKIP() << "no OpenGL 3.3 context under SDL's offscreen driver";
        if (!_window.Install(PictureWindow::Renderers::SceneAndInterface))
            GTEST_SKIP() << "the OpenGL backend did not start";
        Build();
    }
    void TearDown() override {
        ScreensFixture::TearDown();  // objects go while their GL context still lives
        _window.Close();
    }
    Texture2D Take(const char* file) {
        Frames(20);  // the appear clip has settled
        return Shot(TempDir() / file, "TG_UI_REVIEW_DIR", [this] { Frames(1); });
    }
    // The picture's colour at fractions (u, v) of a widget's box, v from the bottom.
    static Color At(const Texture2D& picture, const Component* widget, float u, float v) {
        const auto box = widget->gameObject()->rectTransform()->ScreenBounds();
        return picture.GetPixel(static_cast<int>(box.x + box.width * u),
                                static_cast<int>(box.y + box.height * v));
    }
    PictureWindow _window;
};

TEST_F(ScreensPictureTest, SwitchShowsItsStateByColourAndKnob) {
    settings->SetOnUI();
    const Texture2D on = Take("settings-on.png");
    Button* sfx = settings->_sfxButton.get();
    EXPECT_LT(ColorDistance(At(on, sfx, 0.2f, 0.5f), UiKit::kCalm), 0.15f) << "not teal";
    EXPECT_LT(ColorDistance(At(on, sfx, 0.78f, 0.5f), UiKit::kWhite), 0.15f) << "no knob right";

    Click(sfx);
    const Texture2D off = Take("settings-off.png");
    EXPECT_LT(ColorDistance(At(off, sfx, 0.22f, 0.5f), UiKit::kWhite), 0.15f) << "no knob left";
    EXPECT_LT(ColorDistance(At(off, sfx, 0.8f, 0.5f), UiKit::kMuted), 0.15f) << "not grey";
}

TEST_F(ScreensPictureTest, TickBoxIsAnEmptyFrameUntilTickedThenFilledWithATick) {
    terms->SetOnUI(nullptr);
    Image* box = terms->_privacyCheckImage.get();
    const Color row = Color{0.91f, 0.88f, 0.82f, 1};
    const Texture2D empty = Take("terms-empty.png");
    EXPECT_LT(ColorDistance(At(empty, box, 0.5f, 0.5f), row), 0.1f) << "the row shows through";
    EXPECT_GT(ColorDistance(At(empty, box, 0.04f, 0.5f), row), 0.4f) << "no frame";

    Click(terms->_privacyAgreeButton.get());
    const Texture2D ticked = Take("terms-ticked.png");
    EXPECT_LT(ColorDistance(At(ticked, box, 0.43f, 0.34f), UiKit::kWhite), 0.2f) << "no tick";
    EXPECT_LT(ColorDistance(At(ticked, box, 0.75f, 0.3f), UiKit::kCalm), 0.15f) << "not filled";
}

}  // namespace
}  // namespace tg::test
