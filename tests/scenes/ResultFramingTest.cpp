// The result panel over the finished board, on screens from 9:21 to 3:4: the winning merge
// may land on any tile, so no part of the panel covers a tile, corners included, or the body of
// the building standing on it.
#include <gtest/gtest.h>

#include <string>

#include "board/PlayBoardController.h"
#include "board/TileController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "scenes/InGameSceneSetup.h"
#include "support/EngineFixture.h"
#include "ui/play/ResultUIController.h"

namespace tg {
namespace {

using Setup = test::InGameSceneSetup;

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// Height above a tile's centre, in world units, that a landmark's body reaches at least.
constexpr float kBuildingHeight = 2.0f;

class ResultFramingTest : public test::EngineFixture,
                          public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(GetParam().width, GetParam().height);
        Setup::ResetRecord();
    }
    void TearDown() override {
        Screen::SetSize(750, 1334);
        EngineFixture::TearDown();
    }
};

// Whether a drawn part of the panel (a coloured image or a text) lies over the screen point.
std::string Covering(const ResultUIController* panel, const Vec2& point) {
    for (Graphic* g : panel->gameObject()->GetComponentsInChildren<Graphic>()) {
        if (!g->enabled() || g->color().a <= 0.0f) continue;
        if (auto* text = dynamic_cast<Text*>(g); text && text->text().empty()) continue;
        if (g->rectTransform()->ContainsScreenPoint(point)) return g->gameObject()->name();
    }
    return {};
}

TEST_P(ResultFramingTest, TheWholeBoardStaysInViewUnderTheResult) {
    InGameScene::Parts parts = Setup::Load();
    Frames(1);
    ASSERT_NE(ResultUIController::_instance, nullptr);
    ResultUIController::_instance->SetOnClearUI(false);
    RunFor(0.5);  // the appear clip has settled
    auto tile = [&](int i, int j) { return parts.board->GetTile(i, j)->transform()->position(); };
    // From a tile's centre to its corners (just inside them), along the two board directions.
    const Vec3 alongI = (tile(1, 0) - tile(0, 0)) * 0.45f;
    const Vec3 alongJ = (tile(0, 1) - tile(0, 0)) * 0.45f;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const Vec3 c = tile(i, j);
            const Vec3 points[] = {c + alongI + alongJ, c + alongI - alongJ, c - alongI + alongJ,
                                   c - alongI - alongJ, c + Vec3(0, kBuildingHeight, 0)};
            for (const Vec3& p : points) {
                const Vec3 s = parts.mainCamera->WorldToScreenPoint(p);
                const std::string cover = Covering(ResultUIController::_instance, {s.x, s.y});
                EXPECT_TRUE(cover.empty()) << "tile (" << i << ", " << j << ") at (" << p.x << ", "
                                           << p.y << ", " << p.z << ") lies under " << cover;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultFramingTest,
                         ::testing::Values(ScreenCase{"NineByTwentyOne", 1080, 2520},
                                           ScreenCase{"NineByNineteenAndAHalf", 1080, 2340},
                                           ScreenCase{"NineBySixteen", 750, 1334},
                                           ScreenCase{"ThreeByFour", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tg
