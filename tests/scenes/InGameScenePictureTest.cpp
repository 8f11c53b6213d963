// The play scene through the GL renderer (SDL's offscreen driver): a real picture of the board
// on its island, each tier's building looking different on its tile, the sun's shadows drawn,
// and the item effects showing over the board; at night the board keeps most of its contrast
// and the top bar's building keeps its daylight look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "board/BlockController.h"
#include "board/EffectManager.h"
#include "board/PlayBoardController.h"
#include "board/TileController.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContextFixture.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "scenes/InGameSceneSetup.h"
#include "ui/play/HudBuildingPreview.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg {
namespace {

using Setup = test::InGameSceneSetup;

constexpr int kW = 300, kH = 534;

// A rectangle of a picture, in its pixels.
struct Patch {
    // Pixels from x0 up to but not including x1, and the same for y; y grows upwards, so y0 is the
    // lower edge.
    int x0, y0, x1, y1;
};

// A pixel counts as changed when its colour distance is over 0.15, so slight shading differences
// don't count. A rectangle without pixels gives 0 instead of a division by zero. Nothing is
// clipped to the picture here; the caller picks the rectangle.
float ChangedShare(const Texture2D& a, const Texture2D& b, const Patch& p) {
    int changed = 0, total = 0;
    for (int y = p.y0; y < p.y1; ++y)
        for (int x = p.x0; x < p.x1; ++x, ++total)
            if (test::ColorDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > 0.15f) ++changed;
    return total ? static_cast<float>(changed) / static_cast<float>(total) : 0.0f;
}

// Standard deviation of the grey (luma) of the pixels of a rectangle.
float GreySpread(const Texture2D& t, const Patch& p) {
    double sum = 0, squares = 0;
    int n = 0;
    for (int y = p.y0; y < p.y1; ++y)
        for (int x = p.x0; x < p.x1; ++x, ++n) {
            const Color c = t.GetPixel(x, y);
            // The weights add up to 1, so the grey stays in 0..1 when the channels do.
            const double grey = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            sum += grey;
            squares += grey * grey;
        }
    if (n == 0) return 0.0f;
    const double mean = sum / n;
    // Mean of the squares less the square of the mean: half the pixels at 0.2 and half at 0.6 give
    // 0.2 - 0.16 = 0.04, so a spread of 0.2. Rounding can push an even patch just below zero, and
    // the max keeps the root from becoming NaN.
    return static_cast<float>(std::sqrt(std::max(0.0, squares / n - mean * mean)));
}

// Counts coarse colours, 16 steps per channel, so tiny shading differences don't add to the
// number. A picture of a single colour gives 1.
int ColourCount(const Texture2D& t) {
    std::vector<bool> seen(4096);
    int n = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Color c = t.GetPixel(x, y);
            // Four bits per channel: red 1, green 0.5, blue 0 gives 15 * 256 + 7 * 16 + 0 = 3952.
            // The key fits the 4096 entries only while the channels lie in 0..1.
            const auto key = static_cast<std::size_t>(static_cast<int>(c.r * 15) * 256 +
                                                      static_cast<int>(c.g * 15) * 16 +
                                                      static_cast<int>(c.b * 15));
            if (!seen[key]) {
                seen[key] = true;
                ++n;
            }
        }
    return n;
}

// Tests build the scene with Start, find places with TilePatch and compare pictures from Shot.
// Patch and picture must both be in kW x kH pixels to match.
class InGameScenePictureTest : public test::GlContextFixture {
protected:
    // A GL fixture rather than a game one: the scene's game state goes here.
    void TearDown() override {
        GlContextFixture::TearDown();
        Setup::ResetGameStatics();
    }
    // With `hour`, the game starts at that hour of the day; else at the fixture's.
    InGameScene::Parts Start(Country country, const Setup::Tiers& tiers,
                             std::optional<int> hour = std::nullopt) {
        // Set before the load, so the scene is built at that hour. The day is fixed, so two starts
        // with different hours differ in nothing else here.
        if (hour) Clock::Set(DateTime::FromParts(2027, 1, 5, *hour, 0, 0));
        Setup::ResetRecord();
        InGameScene::Parts parts = Setup::Load(country, Enums::DifficultyState::Master, &tiers);
        Frames(2);
        return parts;
    }
    Texture2D Shot(const InGameScene::Parts& parts) {
        return Renderer::RenderToTexture(parts.mainCamera, kW, kH);
    }
    // The part of the picture where a building on tile (i, j) stands.
    static Patch TilePatch(const InGameScene::Parts& parts, int i, int j) {
        Camera* cam = parts.mainCamera;
        Transform* tile = parts.board->GetTile(i, j)->transform();
        // Screen points come in the camera's own pixels, not the picture's. With a camera 750
        // pixels wide the factor is 0.4, and x = 375 lands on 150.
        const float sx = static_cast<float>(kW) / static_cast<float>(cam->pixelWidth());
        const float sy = static_cast<float>(kH) / static_cast<float>(cam->pixelHeight());
        const Vec3 base = cam->WorldToScreenPoint(tile->position());
        const Vec3 top = cam->WorldToScreenPoint(tile->position() + Vec3(0.0f, 1.2f, 0.0f));
        // The play camera looks across the board at 45 degrees, so an equal step in x and z is a
        // purely sideways step in the picture.
        const Vec3 side = cam->WorldToScreenPoint(tile->position() + Vec3(0.5f, 0.0f, 0.5f));
        // At least 4 pixels to each side, so the patch can't shrink to nothing in width.
        const int half = std::max(4, static_cast<int>(std::abs(side.x - base.x) * sx));
        // With the base at (150, 200), half = 10 and the top at 240 this is {140, 195, 160, 240}:
        // a little of the ground in front, then the building. It may stick out of the picture.
        return {static_cast<int>(base.x * sx) - half, static_cast<int>(base.y * sy) - half / 2,
                static_cast<int>(base.x * sx) + half, static_cast<int>(top.y * sy)};
    }
};

TEST_F(InGameScenePictureTest, TheBoardIsDrawnOnItsIslandOverTheSea) {
    const Setup::Tiers tiers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2, 1, 3};
    InGameScene::Parts parts = Start(Country::Egypt, tiers);
    const Texture2D shot = Shot(parts);
    EXPECT_GT(ColourCount(shot), 80) << "a blank or flat picture";
    // The sea fills the top corners; the board's middle is something else entirely.
    const Color corner = shot.GetPixel(4, kH - 4);
    const Color sea = shot.GetPixel(kW - 4, kH - 4);
    EXPECT_LT(test::ColorDistance(corner, sea), 0.3f);
    EXPECT_GT(corner.b, corner.r) << "blue water";
    const Patch middle = TilePatch(parts, 2, 2);
    EXPECT_GT(test::ColorDistance(shot.GetPixel((middle.x0 + middle.x1) / 2, middle.y0 + 2), sea),
              0.3f);
}

TEST_F(InGameScenePictureTest, EachTierLooksDifferentOnItsTile) {
    for (Country country : {Country::Egypt, Country::USA, Country::China}) {
        Setup::Tiers tiers{};
        // Tiers are listed as i * 4 + j, so this is tile (1, 1). It starts with a building so that
        // there is a block to change below.
        tiers[1 * 4 + 1] = 1;
        InGameScene::Parts parts = Start(country, tiers);
        BlockController* block = parts.board->GetTile(1, 1)->GetBlock();
        ASSERT_NE(block, nullptr);
        const Patch patch = TilePatch(parts, 1, 1);
        block->SetTierImmediate(0);
        Texture2D previous = Shot(parts);
        const int top = static_cast<int>(block->_tierAnchor.size()) - 1;
        for (int tier = 1; tier <= top; ++tier) {
            // No frame runs between the change and the picture, so the new look has to be in place
            // when this call returns.
            block->SetTierImmediate(tier);
            Texture2D now = Shot(parts);
            // Only neighbouring tiers are compared; two tiers further apart could look alike and
            // still pass.
            EXPECT_GT(ChangedShare(previous, now, patch), 0.04f)
                << CountryName(country) << " tier " << tier << " against the one below";
            previous = std::move(now);
        }
    }
}

TEST_F(InGameScenePictureTest, TheSunThrowsShadowsAcrossTheBoard) {
    const Setup::Tiers tiers = {0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 12, 0, 0, 0, 0, 0};
    GameData::SetEcoLevel(1);  // the first quality level with shadows
    InGameScene::Parts parts = Start(Country::USA, tiers);
    Light* sun = GameObject::Find("Directional Light")->GetComponent<Light>();
    const Texture2D lit = Shot(parts);
    // The same scene is drawn again with no frame in between, so the shadows are the only thing
    // that differs.
    sun->SetShadows(LightShadows::None);
    const Texture2D flat = Shot(parts);
    const Patch whole{0, 0, kW, kH};
    // 0.005 of 300 x 534 pixels is about 800 pixels.
    EXPECT_GT(ChangedShare(lit, flat, whole), 0.005f) << "shadows change the picture";
}

TEST_F(InGameScenePictureTest, ItemEffectsShowOverTheBoard) {
    const Setup::Tiers tiers = {1, 2, 0, 0, 0, 3, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    InGameScene::Parts parts = Start(Country::China, tiers);
    const Texture2D before = Shot(parts);
    const Patch whole{0, 0, kW, kH};
    EffectManager::_instance->PlayUndoEffect();
    EffectManager::_instance->PlayMagicWandEffect(
        parts.board->GetTile(1, 1)->transform()->position());
    // The effects need a few frames to become visible before the picture is taken.
    Frames(6);
    const Texture2D during = Shot(parts);
    EXPECT_GT(ChangedShare(before, during, whole), 0.01f);
    RunFor(3.0);
    EXPECT_LT(ChangedShare(before, Shot(parts), whole), 0.002f) << "nothing is left behind";
}

TEST_F(InGameScenePictureTest, AtNightTheBoardKeepsMostOfItsContrast) {
    const Setup::Tiers tiers = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1, 2};
    for (Country country : {Country::Egypt, Country::USA, Country::China}) {
        float spread[2] = {};
        for (int k = 0; k < 2; ++k) {
            InGameScene::Parts parts = Start(country, tiers, k == 0 ? 12 : 3);
            // The board from its top corner's building to its bottom corner's tile.
            Patch board = TilePatch(parts, 0, 0);
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j) {
                    const Patch t = TilePatch(parts, i, j);
                    // Grows the box to take in each tile's patch and clips it to the picture,
                    // since patches may reach past its edges.
                    board = {std::max(0, std::min(board.x0, t.x0)),
                             std::max(0, std::min(board.y0, t.y0)),
                             std::min(kW, std::max(board.x1, t.x1)),
                             std::min(kH, std::max(board.y1, t.y1))};
                }
            spread[k] = GreySpread(Shot(parts), board);
        }
        // Without this a blank noon picture, with a spread of 0, would pass the comparison below.
        EXPECT_GT(spread[0], 0.1f) << CountryName(country) << ": a board with something on it";
        // Relative to the country's own noon: a spread of 0.20 by day asks for at least 0.14 by
        // night.
        EXPECT_GE(spread[1], 0.7f * spread[0])
            << CountryName(country) << ": grey spread " << spread[1] << " at 03:00 against "
            << spread[0] << " at noon";
    }
}

TEST_F(InGameScenePictureTest, TheTopBarsBuildingLooksTheSameByNightAsByDay) {
    const Setup::Tiers tiers = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<Texture2D> pictures;
    for (int k = 0; k < 2; ++k) {
        Start(Country::USA, tiers, k == 0 ? 12 : 3);
        ASSERT_NE(PlaySceneUIController::_instance, nullptr);
        // Fetched after each Start, because it belongs to the scene just loaded.
        HudBuildingPreview* preview = PlaySceneUIController::_instance->_buildingPreview;
        ASSERT_NE(preview, nullptr);
        pictures.push_back(Renderer::RenderToTexture(preview->_camera.get(), 96, 96));
    }
    const Patch whole{0, 0, 96, 96};
    // Two empty pictures would also be equal, so the building has to be there first.
    EXPECT_GT(ColourCount(pictures[0]), 8) << "a building is drawn";
    EXPECT_LT(ChangedShare(pictures[0], pictures[1], whole), 0.01f);
}

TEST_F(InGameScenePictureTest, TheTargetHighlightTintsOnlyTheBlocksItMeans) {
    // Two equal blocks above the found tier: the magic stick cannot raise them, the hammer can
    // take them.
    Setup::Tiers tiers{};
    tiers[1 * 4 + 1] = tiers[2 * 4 + 2] = 6;
    InGameScene::Parts parts = Start(Country::Egypt, tiers);
    // Has to follow Start, which resets the record. 5 is one below the two blocks' tier of 6.
    GameData::_playerStat->_countryFoundTier[0] = 5;
    const Patch first = TilePatch(parts, 1, 1), second = TilePatch(parts, 2, 2);
    const Texture2D plain = Shot(parts);

    parts.board->SetOnCleanerItemBoard();
    const Texture2D hammer = Shot(parts);
    // Switches straight from one mode to the other, so this call must replace the hammer's
    // colouring by itself.
    parts.board->SetOnPlusItemBoard();
    const Texture2D stick = Shot(parts);
    EXPECT_LT(ChangedShare(plain, hammer, first), 0.002f) << "the hammer's targets keep colour";
    EXPECT_GT(ChangedShare(hammer, stick, first), 0.1f) << "the stick dims what it cannot raise";

    // Puts the stick's dimming back first; if it stayed, the last check on the second block would
    // fail.
    parts.board->SetOffMode();
    parts.board->GetTile(1, 1)->GetBlock()->SetBlockColor(Constants::_tileDisabledColor);
    const Texture2D one = Shot(parts);
    EXPECT_GT(ChangedShare(plain, one, first), 0.1f);
    // Both blocks have the same tier and so the same look. A colour written to something they
    // share would show up here.
    EXPECT_LT(ChangedShare(plain, one, second), 0.002f) << "its twin keeps its colour";
}

}  // namespace
}  // namespace tg
