// The play scene headless, built by its registered builder: every named part is there, the
// board is dressed with the country's buildings, the camera sees the board from the corner that
// makes each screen diagonal a board direction, and a real drag moves the board that way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "board/BlockController.h"
#include "board/EffectManager.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "board/TileController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "model/GameData.h"
#include "scenes/InGameSceneSetup.h"
#include "ui/play/FlashUIController.h"
#include "ui/play/InGamePauseUIController.h"
#include "ui/play/ItemCountUIController.h"
#include "ui/play/NoMoreMoveUIController.h"
#include "ui/play/PlaySceneManager.h"
#include "ui/play/PlaySceneUIController.h"
#include "ui/play/ResultUIController.h"

namespace tg {
namespace {

using Setup = test::InGameSceneSetup;
using DifficultyState = Enums::DifficultyState;

class InGameSceneTest : public test::InGameSceneSetup {
protected:
    // The scene after its first frame (the board dealt or resumed, the views fitted).
    InGameScene::Parts Start(Country country = Country::Egypt,
                             const Setup::Tiers* stored = nullptr) {
        InGameScene::Parts parts = Setup::Load(country, DifficultyState::Normal, stored);
        Frames(1);
        return parts;
    }
    // A drag from `from` to `to` in a few steps, released at the end.
    void Drag(const Vec2& from, const Vec2& to, int steps = 6) {
        Input::FeedPointerDown(from);
        Frames(1);
        for (int k = 1; k <= steps; ++k) {
            Input::FeedPointerMove(from + (to - from) * (static_cast<float>(k) / steps));
            Frames(1);
        }
        Input::FeedPointerUp(to);
        Frames(1);
    }
};

TEST_F(InGameSceneTest, EveryPartOfTheLayoutIsThere) {
    GameData::SetEcoLevel(1);  // the first quality level with shadows
    Start();
    for (const char* path :
         {"MainCamAnchor/Main Camera", "Backdrop/Directional Light", "Backdrop/Scenery/Sky",
          "Backdrop/Scenery/Sea", "BoardRoot/BoardIsland_Egypt", "BoardRoot/PlayBoard/TileAnchor",
          "PlaySceneManager", "EffectManager", "PlayInputCanvas/InputSurface", "PlaySceneUI",
          "PanelUI", "PopupUI", "FlashUI", "LocalizationManager"})
        EXPECT_NE(GameObject::Find(path), nullptr) << path;
    // The objects other screens and scripts look for by name (hidden ones included).
    for (const char* name : {"Notice", "OnImage", "ItemGetEffect"})
        EXPECT_NE(GameObject::Find(name, true), nullptr) << name;
    // The HUD and every panel of the play scene.
    EXPECT_NE(PlaySceneUIController::_instance, nullptr);
    EXPECT_NE(ItemCountUIController::_instance, nullptr);
    EXPECT_NE(FlashUIController::_instance, nullptr);
    EXPECT_NE(NoMoreMoveUIController::_instance, nullptr);
    EXPECT_NE(ResultUIController::_instance, nullptr);
    EXPECT_NE(InGamePauseUIController::_instance, nullptr);
    for (GameObject* display : ItemCountUIController::_instance->_itemObj) {
        ASSERT_NE(display, nullptr);
        EXPECT_NE(display->transform()->Find("CountBgImage/Text"), nullptr) << display->name();
        EXPECT_NE(display->transform()->Find("ItemGetEffect"), nullptr) << display->name();
    }
    EXPECT_EQ(Canvas::LayerOf(PlaySceneUIController::_instance->gameObject()),
              GameObject::Find("PlaySceneUI")->GetComponent<Canvas>());
    for (Component* panel : std::initializer_list<Component*>{
             NoMoreMoveUIController::_instance, ResultUIController::_instance,
             InGamePauseUIController::_instance, ItemCountUIController::_instance})
        EXPECT_EQ(Canvas::LayerOf(panel->gameObject()),
                  GameObject::Find("PanelUI")->GetComponent<Canvas>());
    EXPECT_NE(InGameCameraController::_instance, nullptr);
    EXPECT_NE(EffectManager::_instance, nullptr);
    EXPECT_NE(PlaySceneManager::_instance, nullptr);
    EXPECT_NE(PlayBoardController::_instance, nullptr);
    EXPECT_NE(PopupUIController::_instance, nullptr);
    EXPECT_NE(LocalizationManager::_instance, nullptr);
    // Taps on tiles are cast through the scene's main camera.
    EXPECT_EQ(PlaySceneManager::_instance->PlayCamera(), Camera::main());
    EXPECT_EQ(Camera::main(), InGameCameraController::_instance->_mainCamera.get());

    Light* sun = GameObject::Find("Directional Light")->GetComponent<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_NE(sun->shadows(), LightShadows::None);
    EXPECT_LT(sun->direction().y, -0.5f) << "the sun is high";

    // Interface canvases stack: HUD, panels, the pop-up on top; the input surface lowest.
    auto order = [](const char* name) {
        return GameObject::Find(name)->GetComponent<Canvas>()->sortingOrder();
    };
    EXPECT_LT(order("PlayInputCanvas"), order("PlaySceneUI"));
    EXPECT_LT(order("PlaySceneUI"), order("PanelUI"));
    EXPECT_LT(order("PanelUI"), order("PopupUI"));
    EXPECT_LT(order("PopupUI"), order("FlashUI"));
}

TEST_F(InGameSceneTest, TheMusicTracksAreRegisteredOnceInOrder) {
    Start();
    const std::vector<std::string> expected = {"egypt_bgm", "usa_bgm", "china_bgm", "lobby_bgm"};
    auto names = [] {
        std::vector<std::string> out;
        for (const Ref<AudioSource>& track : AudioManager::_bgmAudioSourceList)
            out.push_back(track ? track->gameObject()->name() : "(gone)");
        return out;
    };
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(AudioManager::GetSharedInstance()->GetPlayingBgmIndex(), 0) << "Egypt's own track";
    // Loading the scene again (a restart) keeps the four tracks.
    Start(Country::China);
    EXPECT_EQ(names(), expected);
    EXPECT_EQ(AudioManager::GetSharedInstance()->GetPlayingBgmIndex(), 2);
}

TEST_F(InGameSceneTest, TextsAreLoadedWhicheverServiceCameFirst) {
    // As with a game chosen on the command line: the application manager exists before the
    // scene and its text tables.
    GameManager::GetSharedInstance();
    Start();
    ASSERT_NE(LocalizationManager::_instance, nullptr);
    EXPECT_GT(LocalizationManager::_instance->GetLocalizedTextCount(), 0);
    EXPECT_FALSE(LocalizationManager::_instance->GetLocalizedString("Button_Resume").empty());
    // A second load keeps the one manager and its table.
    LocalizationManager* first = LocalizationManager::_instance;
    Start(Country::USA);
    EXPECT_EQ(LocalizationManager::_instance, first);
    EXPECT_GT(first->GetLocalizedTextCount(), 0);
}

TEST_F(InGameSceneTest, TheBoardStandsOnTheCountrysIslandWithItsBuildings) {
    for (Country country : {Country::Egypt, Country::USA, Country::China}) {
        Setup::Tiers stored{};
        stored[5] = 3;
        InGameScene::Parts parts = Start(country, &stored);
        ASSERT_NE(GameObject::Find("BoardRoot/BoardIsland_" + std::string(CountryName(country))),
                  nullptr);
        TileController* tile = parts.board->GetTile(1, 1);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->gameObject()->tag(), TileController::kTileTag);
        EXPECT_NE(tile->GetComponent<BoxCollider>(), nullptr);
        EXPECT_NE(tile->GetComponent<MeshRenderer>(), nullptr) << "tiles are stone slabs";
        BlockController* block = tile->GetBlock();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetShownTier(), 3);
        // Every tier anchor of the block holds its building, with the night lights apart.
        for (int tier = 1; tier < static_cast<int>(block->_tierAnchor.size()); ++tier) {
            GameObject* anchor = block->GetTierAnchor(tier);
            EXPECT_NE(anchor->GetComponentInChildren<MeshRenderer>(true), nullptr)
                << CountryName(country) << " tier " << tier;
            EXPECT_NE(anchor->transform()->Find(BlockController::kNightLightName), nullptr);
        }
    }
}

struct ScreenCase {
    const char* name;
    int width, height;
};

class BoardOnScreenTest : public InGameSceneTest,
                          public ::testing::WithParamInterface<ScreenCase> {};

// Each board direction is one screen diagonal through the real camera: Upper up-left, Left
// down-left, Right up-right, Lower down-right, on every tile and every screen.
TEST_P(BoardOnScreenTest, EachBoardDirectionIsAScreenDiagonal) {
    Screen::SetSize(GetParam().width, GetParam().height);
    InGameScene::Parts parts = Start();
    struct Step {
        Direction dir;
        int di, dj;
    };
    for (const Step& s : {Step{Direction::Upper, 0, 1}, Step{Direction::Left, -1, 0},
                          Step{Direction::Right, 1, 0}, Step{Direction::Lower, 0, -1}})
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                TileController* tile = parts.board->GetTile(i, j);
                TileController* next = tile->GetNearbyTile(s.dir);
                const int ni = i + s.di, nj = j + s.dj;
                if (ni < 0 || ni > 3 || nj < 0 || nj > 3) {
                    EXPECT_EQ(next, nullptr);
                    continue;
                }
                ASSERT_EQ(next, parts.board->GetTile(ni, nj));
                const Vec2 d = Setup::TileScreen(parts, ni, nj) - Setup::TileScreen(parts, i, j);
                EXPECT_EQ(PlaySceneManager::SwipeDirection(Vec3(d, 0.0f)), s.dir)
                    << "tile " << i << "," << j << " moving " << static_cast<int>(s.dir) << " goes "
                    << d.x << "," << d.y << " on screen";
                // Close to a true diagonal, so a player's slanted swipe is read as they mean it.
                const float slant = std::abs(d.x) / std::abs(d.y);
                EXPECT_GT(slant, 0.7f);
                EXPECT_LT(slant, 2.0f);
            }
}

TEST_P(BoardOnScreenTest, TheWholeBoardFitsTheScreenWidthInEveryView) {
    Screen::SetSize(GetParam().width, GetParam().height);
    InGameScene::Parts parts = Start();
    InGameCameraController* cam = InGameCameraController::_instance;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const std::vector<std::pair<const char*, Vec3>> views = {
        {"play", cam->_inPlayCameraPos}, {"no-more-move", cam->_noMoreMoveCameraPos}};
    for (const auto& [name, view] : views) {
        cam->CameraTransform()->SetLocalPosition(view);
        // The outer corners of the corner tiles, slab edges included.
        for (int i : {0, 3})
            for (int j : {0, 3}) {
                Transform* tile = parts.board->GetTile(i, j)->transform();
                const Vec3 corner =
                    tile->TransformPoint(Vec3(i == 0 ? -0.5f : 0.5f, 0.2f, j == 0 ? -0.5f : 0.5f));
                const Vec3 s = parts.mainCamera->WorldToScreenPoint(corner);
                EXPECT_GT(s.x, 0.04f * w) << name << " corner " << i << "," << j;
                EXPECT_LT(s.x, 0.96f * w) << name << " corner " << i << "," << j;
                EXPECT_GT(s.y, 0.15f * h) << name << " corner " << i << "," << j;
                EXPECT_LT(s.y, 0.85f * h) << name << " corner " << i << "," << j;
            }
    }
    // On every screen the board takes about the same share of the width: the narrow layout
    // pulls the camera back just enough.
    cam->CameraTransform()->SetLocalPosition(cam->_inPlayCameraPos);
    const float share = (Setup::TileScreen(parts, 3, 0).x - Setup::TileScreen(parts, 0, 3).x) / w;
    // Between the middles of the two side tiles: big enough to tap, with the island's edge
    // still in the picture.
    EXPECT_GT(share, 0.45f);
    EXPECT_LT(share, 0.75f);
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardOnScreenTest,
                         ::testing::Values(ScreenCase{"NineBySixteen", 750, 1334},
                                           ScreenCase{"EighteenByNine", 1080, 2160},
                                           ScreenCase{"Narrowest", 1125, 2436}),
                         [](const auto& info) { return info.param.name; });

struct DragCase {
    const char* name;
    int toI, toJ;  // where the block ends when dragged towards that tile
};

class DragTest : public InGameSceneTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, ADragAlongAScreenDiagonalMovesTheBoardThatWay) {
    Setup::Tiers stored{};
    stored[1 * 4 + 1] = 3;  // one tier-3 block on tile (1, 1)
    InGameScene::Parts parts = Start(Country::Egypt, &stored);
    const DragCase& c = GetParam();
    // Drag from the block's tile towards the far tile of that direction, as a player would.
    const Vec2 from = Setup::TileScreen(parts, 1, 1);
    const Vec2 to = Setup::TileScreen(parts, c.toI, c.toJ);
    Drag(from, from + glm::normalize(to - from) * 200.0f);
    RunFor(0.7);
    const Setup::Tiers tiers = Setup::Read(parts);
    EXPECT_EQ(tiers[static_cast<std::size_t>(c.toI * 4 + c.toJ)], 3);
    EXPECT_NE(tiers[1 * 4 + 1], 3) << "the block left its tile";
}

INSTANTIATE_TEST_SUITE_P(Directions, DragTest,
                         ::testing::Values(DragCase{"Upper", 1, 3}, DragCase{"Left", 0, 1},
                                           DragCase{"Right", 3, 1}, DragCase{"Lower", 1, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(InGameSceneTest, TheLandmarkCloseUpFramesTheLandmark) {
    Setup::Tiers stored{};
    stored[3 * 4 + 3] = 5;  // far corner: the farthest flight
    InGameScene::Parts parts = Start(Country::Egypt, &stored);
    BlockController* block = parts.board->GetTile(3, 3)->GetBlock();
    ASSERT_NE(block, nullptr);
    InGameCameraController* cam = InGameCameraController::_instance;
    cam->SetZoomTarget(block->transform());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // The landmark stays in the picture through the flight, and well inside it once the
    // camera has turned to it, all through the sway.
    for (int k = 1; k <= 28; ++k) {
        RunFor(0.5);
        const float margin = k <= 5 ? 0.0f : 0.15f;
        const Vec3 s = parts.mainCamera->WorldToScreenPoint(block->transform()->position() +
                                                            Vec3(0.0f, 0.5f, 0.0f));
        EXPECT_GT(s.z, 0.0f);
        EXPECT_GT(s.x, margin * w) << "after " << 0.5 * k << " s";
        EXPECT_LT(s.x, (1 - margin) * w) << "after " << 0.5 * k << " s";
        EXPECT_GT(s.y, margin * h) << "after " << 0.5 * k << " s";
        EXPECT_LT(s.y, (1 - margin) * h) << "after " << 0.5 * k << " s";
    }
    cam->SetZoomOut();
    RunFor(3.0);
    EXPECT_LT(glm::distance(cam->CameraTransform()->localPosition(), cam->_inPlayCameraPos), 1e-3f);
}

}  // namespace
}  // namespace tg
