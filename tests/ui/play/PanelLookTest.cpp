// Pictures of the three panels over the board through the GL renderer (SDL's offscreen driver):
// the cards, their buttons and their titles are really drawn, on a 9:16 screen and a taller one.
// With TG_UI_REVIEW_DIR set the pictures are kept there for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "PanelFixture.h"
#include "app/UiKit.h"
#include "engine/core/Screen.h"
#include "engine/render/Light.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screenshot.h"
#include "engine/ui/Text.h"
#include "support/PictureWindow.h"

namespace tg::test {
namespace {

// A picture read back from its PNG, rows bottom first as the decoder gives them.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    // Takes screen coordinates with y up, the same frame as ScreenBounds. The fraction is cut off
    // and the result clamped, so a point past an edge reads the nearest edge pixel.
    Color At(float x, float yUp) const {
        const int px = std::clamp(static_cast<int>(x), 0, w - 1);
        const int py = std::clamp(static_cast<int>(yUp), 0, h - 1);
        // Row by row, three bytes a pixel: in a picture 750 wide, pixel (10, 2) starts at byte (2
        // * 750 + 10) * 3 = 4530.
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(py) * static_cast<std::size_t>(w) +
                                      static_cast<std::size_t>(px)) *
                                     3];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
};

class PanelLookTest : public PanelFixture {
protected:
    // Runs after a skipped test too, when the window was never opened.
    void TearDown() override {
        PanelFixture::TearDown();  // objects go while their GL context still lives
        _window.Close();
    }
    // False leaves the screen size and the renderers as they were, so the caller can skip the
    // test. On success the screen takes the window's size, which makes screen bounds usable as
    // pixel positions in the picture.
    bool OpenWindow(int w, int h) {
        if (!_window.Open("panels", w, h)) return false;
        Screen::SetSize(w, h);
        _window.Install(PictureWindow::Renderers::SceneAndInterface);
        return true;
    }
    // Call it after StartScene, since it changes that scene's camera and adds the light to that
    // scene.
    void DressScene() {
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor({0.55f, 0.78f, 0.86f, 1});
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetLocalEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
    }
    // The request is only served by a rendered frame, so exactly one frame runs between Request
    // and TakeResult. An unreadable file fails the test and gives back an empty picture.
    Picture Shoot(const std::string& name) {
        Picture pic;
        const std::filesystem::path file = ReviewDir() / name;
        Screenshot::Request(file);
        Frames(1);
        const auto error = Screenshot::TakeResult();
        // An empty message means success; no result at all means that the frame took no picture.
        EXPECT_TRUE(error && error->empty()) << (error ? *error : "no picture taken");
        const auto png = PngCodec::Load(file);
        // Picture::At steps three bytes a pixel, so a file with an alpha channel would be read at
        // the wrong places.
        if (!png || png->format() != TextureFormat::RGB24) {
            ADD_FAILURE() << "the picture could not be read as RGB";
            return pic;
        }
        pic.w = png->width();
        pic.h = png->height();
        pic.rgb = png->pixels();
        return pic;
    }
    std::filesystem::path ReviewDir() {
        if (const char* dir = std::getenv("TG_UI_REVIEW_DIR")) return dir;
        return TempDir();
    }

    // The pill's own colour shows at its right end, clear of icon and label.
    static void ExpectButtonDrawn(const Picture& pic, Button* button) {
        // A hidden button passes unchecked, so this does not prove that a form shows the button.
        if (!Visible(button)) return;
        const auto r = button->gameObject()->rectTransform()->ScreenBounds();
        const Color fill = button->GetComponent<Image>()->color();
        // Samples at 94% of the width and half the height: a button from x = 100 that is 200 wide
        // is read at x = 288.
        EXPECT_LT(ColorDistance(pic.At(r.x + r.width * 0.94f, r.center().y), fill), 0.12f)
            << button->gameObject()->name();
    }
    // Glyphs of a label differ from what lies around them.
    static void ExpectTextDrawn(const Picture& pic, tg::Text* label, const Color& ground) {
        // Walks the label's box pixel by pixel. Only a colour far from the ground counts as ink,
        // so slight shading of the card does not pass for a glyph.
        const auto r = label->rectTransform()->ScreenBounds();
        int ink = 0;
        for (float y = r.y; y < r.yMax(); y += 1)
            for (float x = r.x; x < r.xMax(); x += 1)
                if (ColorDistance(pic.At(x, y), ground) > 0.8f) ++ink;
        // The bound grows with the box: a label 40 pixels high needs at least 41 pixels of ink.
        EXPECT_GT(ink, static_cast<int>(r.height))
            << label->gameObject()->name() << " \"" << label->text() << "\"";
    }
    // The path is relative to the panel's root, with a slash between levels; null when no child
    // lies there.
    static tg::Text* Child(Component* panel, const std::string& path) {
        Transform* t = panel->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<tg::Text>() : nullptr;
    }

    // Opens every form in turn, takes its picture and checks it.
    void ShootEveryPanel(int w, int h);

    PictureWindow _window;
};

// Each form gets 20 frames to settle before its picture, and is closed at once afterwards so that
// it cannot cover the next one. The board is stuck and Master is chosen, which the dead-end panel
// and the result's continue form need to look as they do in play.
void PanelLookTest::ShootEveryPanel(int w, int h) {
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    StartScene(Country::Egypt, DifficultyState::Master, StuckBoard(11));
    DressScene();

    noMoreMove->SetOnUI(false);
    Frames(20);
    // The screen size is part of the name, so the two tests do not overwrite each other's pictures
    // in a shared folder.
    Picture pic = Shoot("panel-nomoremove-" + size + ".png");
    for (Button* b : {noMoreMove->_adSortButton.get(), noMoreMove->_goToWorldButton.get(),
                      noMoreMove->_adRewardButton.get(), noMoreMove->_returnToGameButton.get()})
        ExpectButtonDrawn(pic, b);
    ExpectTextDrawn(pic, Child(noMoreMove, "Card/TitleText"), UiKit::kPaper);
    noMoreMove->CloseImmediate();

    result->SetOnClearUI(true);
    Frames(20);
    pic = Shoot("panel-result-clear-" + size + ".png");
    for (Button* b : {result->_continueButton.get(), result->_goToWorldButton.get()})
        ExpectButtonDrawn(pic, b);
    ExpectTextDrawn(pic, result->_titleText.get(), UiKit::kInk);
    ExpectTextDrawn(pic, result->_subtitleText.get(), UiKit::kPaper);
    result->CloseImmediate();

    // The same result panel opens a second time, now in its give-up form, so its subtitle is
    // checked again with the new text.
    result->SetOnUI();
    Frames(20);
    pic = Shoot("panel-result-giveup-" + size + ".png");
    ExpectButtonDrawn(pic, result->_restartButton.get());
    ExpectTextDrawn(pic, result->_subtitleText.get(), UiKit::kPaper);
    result->CloseImmediate();

    pause->SetOnUI();
    Frames(20);
    pic = Shoot("panel-pause-" + size + ".png");
    for (Button* b : {pause->_closeButton.get(), pause->_restartButton.get(),
                      pause->_goToMainButton.get(), pause->_settingButton.get()})
        ExpectButtonDrawn(pic, b);
    // Calls the button's handler directly, with the pause panel still open below the question.
    // This last picture is only taken and decoded; no pixel of it is compared.
    pause->OnRestartButton();
    Frames(20);
    Shoot("panel-pause-restart-" + size + ".png");
}

TEST_F(PanelLookTest, OnANineBySixteenScreen) {
    if (!OpenWindow(750, 1334))
        GTEST_SKIP() << "no OpenGL 3.3 context could be made under SDL's offscreen driver";
    ShootEveryPanel(750, 1334);
}

// 1170 / 540 is about 2.17, against 1.78 for the other screen, so the cards have more height
// around them.
TEST_F(PanelLookTest, OnATallerScreen) {
    if (!OpenWindow(540, 1170))
        GTEST_SKIP() << "no OpenGL 3.3 context could be made under SDL's offscreen driver";
    ShootEveryPanel(540, 1170);
}

}  // namespace
}  // namespace tg::test
