// The share panel as the GL renderer draws it (SDL's offscreen driver): the polaroid shows the
// game view in a paper frame, and the file a press shares is that framed picture, pixel for
// pixel as the panel shows it. With TG_UI_REVIEW_DIR set the pictures are kept there for a
// person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "PanelFixture.h"
#include "app/UiKit.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/platform/RecordingNativeBridge.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngCodec.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "support/PictureWindow.h"
#include "ui/play/ShareUIController.h"

namespace tg::test {
namespace {

// A stand-in building whose height and colour follow its tier.
void TierBuilding(Country, int tier, Transform* anchor) {
    MeshBuilder b;
    const float h = 0.3f + 0.15f * static_cast<float>(tier);
    b.SetColor({0.55f + 0.1f * static_cast<float>(tier % 4), 0.45f, 0.75f - 0.1f * (tier % 3), 1});
    b.Box({0, h * 0.5f, 0}, {0.7f, h, 0.7f});
    anchor->gameObject()->AddComponent<MeshRenderer>(
        b.Build("Building"), Material::Create(ShaderKind::Lit, Color::White()));
}

class ShareLookTest : public PanelFixture {
protected:
    void TearDown() override {
        NativeBridge::Set(nullptr);
        PanelFixture::TearDown();  // objects go while their GL context still lives
        _window.Close();
    }
    static RectTransform::Rect Bounds(const Component* c) {
        return c->gameObject()->rectTransform()->ScreenBounds();
    }

    PictureWindow _window;
    RecordingNativeBridge _bridge;
};

TEST_F(ShareLookTest, ThePolaroidShowsTheBoardAndTheSharedFileIsTheFramedPicture) {
    constexpr int kW = 750, kH = 1334;
    if (!_window.Open("share", kW, kH)) GTEST_SKIP() << "no GL window";
    Screen::SetSize(kW, kH);
    _window.Install(PictureWindow::Renderers::SceneAndInterface);
    NativeBridge::Set(&_bridge);
    ShareUIController* share =
        ShareUIController::Create(UiKit::MakeCanvas("ShareUI", 20)->transform(), nullptr);
    share->_screenShotPath = (TempDir() / "TempScreenShot.png").string();
    BlockController::s_buildTierModel = &TierBuilding;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, 30, 0});
    sun->AddComponent<Light>();
    StartScene(Country::Egypt, DifficultyState::Normal,
               {1, 2, 3, 4, 0, 5, 6, 0, 0, 0, 7, 1, 2, 0, 0, 3});
    share->_mainCamera = camera;  // the scene's camera is made with the scene
    share->SetOnUI();
    RunFor(0.6);  // the opening clip ends

    const Texture2D pic =
        Shot(TempDir() / "share-panel.png", "TG_UI_REVIEW_DIR", [this] { Frames(1); });
    const RectTransform::Rect picture = Bounds(share->_rawImage);
    // The frame: paper along the top edge and under the picture, where the caption sits.
    const RectTransform::Rect top{picture.x + 40, picture.yMax() - 14, picture.width - 80, 10};
    EXPECT_GT(ShareLike(pic, top, UiKit::kPaper), 0.9f) << "no frame at the top";
    // Inside the frame the game view: many colours (sea, sky, tiles), neither black nor blank.
    const RectTransform::Rect inner{picture.x + 30, picture.y + 110, picture.width - 60,
                                    picture.height - 140};
    std::set<int> colours;
    for (int y = static_cast<int>(inner.y); y < static_cast<int>(inner.yMax()); y += 7)
        for (int x = static_cast<int>(inner.x); x < static_cast<int>(inner.xMax()); x += 7) {
            const Color c = pic.GetPixel(x, y);
            colours.insert(static_cast<int>(c.r * 15) * 256 + static_cast<int>(c.g * 15) * 16 +
                           static_cast<int>(c.b * 15));
        }
    EXPECT_GT(colours.size(), 20u) << "the polaroid does not show the game view";
    EXPECT_LT(ShareLike(pic, inner, Color{0, 0, 0, 1}), 0.2f) << "the polaroid is black";

    Click(share->_instaButton.get());
    Frames(1);
    const auto file = PngCodec::Load(share->_screenShotPath);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->width(), static_cast<int>(picture.width));
    ASSERT_EQ(file->height(), static_cast<int>(picture.height));
    // The same pixels as the panel shows them (rows of both pictures count from the bottom).
    double difference = 0;
    int samples = 0;
    for (int y = 0; y < file->height(); y += 5)
        for (int x = 0; x < file->width(); x += 5) {
            difference += ColorDistance(
                file->GetPixel(x, y),
                pic.GetPixel(static_cast<int>(picture.x) + x, static_cast<int>(picture.y) + y));
            ++samples;
        }
    EXPECT_LT(difference / samples, 0.06) << "the shared file is not the framed picture";
    if (const char* review = std::getenv("TG_UI_REVIEW_DIR"))
        std::filesystem::copy_file(share->_screenShotPath,
                                   std::filesystem::path(review) / "share-file.png",
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace tg::test
