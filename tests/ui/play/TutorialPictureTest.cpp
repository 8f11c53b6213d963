// A tutorial page as the GL renderer draws it (SDL's offscreen driver): the merge page's small
// board and its buildings, its text and its lit dot.
// With TG_UI_REVIEW_DIR set the picture is kept there for a person to look at.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "app/UiKit.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/PictureWindow.h"
#include "ui/play/TutorialUIController.h"

namespace tg::test {
namespace {

class TutorialPictureTest : public PanelFixture {
protected:
    void TearDown() override {
        PanelFixture::TearDown();  // objects go while their GL context still lives
        _window.Close();
    }
    static RectTransform::Rect Bounds(const Transform* t) {
        return t->gameObject()->rectTransform()->ScreenBounds();
    }

    PictureWindow _window;
};

TEST_F(TutorialPictureTest, TheMergePageShowsItsBoardTextAndDot) {
    constexpr int kW = 750, kH = 1334;
    if (!_window.Open("tutorial", kW, kH)) GTEST_SKIP() << "no GL window";
    Screen::SetSize(kW, kH);
    _window.Install(PictureWindow::Renderers::SceneAndInterface);
    GameData::SetIsTutorialClear(true);
    TutorialUIController* tutorial =
        TutorialUIController::Create(UiKit::MakeCanvas("TutorialUI", 15)->transform());
    StartScene();
    tutorial->SetOnUI();
    Click(tutorial->_nextButton.get());
    RunFor(0.5);

    const Texture2D pic =
        Shot(TempDir() / "tutorial-merge.png", "TG_UI_REVIEW_DIR", [this] { Frames(1); });
    Transform* page = tutorial->_tutorialRectTransform[1];
    Transform* slab = page->Find("Board");
    ASSERT_NE(slab, nullptr);
    const auto board = Bounds(slab);
    EXPECT_GT(ShareLike(pic, board, UiKit::kCalm), 0.15f) << "no board";
    // Every building shown is drawn on it in its tier colour.
    int blocks = 0;
    for (int i = 0; i < slab->childCount(); ++i) {
        const Transform* child = slab->GetChild(i);
        if (child->gameObject()->name() != "Block" || !child->gameObject()->activeSelf()) continue;
        ++blocks;
        EXPECT_GT(
            ShareLike(pic, Bounds(child), child->gameObject()->GetComponent<Image>()->color()),
            0.3f)
            << "building " << i << " is not drawn";
    }
    EXPECT_GE(blocks, 2);
    // The text has ink on the paper.
    const auto text = Bounds(page->Find("Text"));
    EXPECT_LT(ShareLike(pic, text, UiKit::kPaper), 0.97f) << "no text";
    // The lit dot is white, the next one dimmed on its dark bed.
    const auto lit = Bounds(tutorial->_dotImage[1]->transform());
    const auto dim = Bounds(tutorial->_dotImage[2]->transform());
    EXPECT_LT(ColorDistance(
                  pic.GetPixel(static_cast<int>(lit.center().x), static_cast<int>(lit.center().y)),
                  UiKit::kWhite),
              0.1f);
    EXPECT_GT(ColorDistance(
                  pic.GetPixel(static_cast<int>(dim.center().x), static_cast<int>(dim.center().y)),
                  UiKit::kWhite),
              0.6f);
}

}  // namespace
}  // namespace tg::test
