/*
 * Puts the chosen country, difficulty and optional board into the game state, loads the play scene
 * on top of it, and turns that scene's board and camera into plain tile values and screen points
 * for tests.
 */
#include "scenes/InGameSceneSetup.h"

#include <algorithm>

#include "board/PlayBoardController.h"
#include "board/TileController.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "model/GameData.h"
#include "scenes/GameScenes.h"

namespace tg::test {

InGameScene::Parts InGameSceneSetup::Load(Country country, Enums::DifficultyState difficulty,
                                          const Tiers* stored) {
    // A record the test has already filled in is kept; one is made only when none exists.
    if (!GameData::_playerStat) ResetRecord();
    Record()._selectedCountry = country;
    Record()._selectedDifficulty = difficulty;
    if (stored) StoreGame(test::Tiers(stored->begin(), stored->end()));
    RegisterGameScenes();
    SceneManager::LoadScene(kInGameScene);
    InGameScene::Parts parts;
    parts.board = PlayBoardController::_instance;
    parts.mainCamera = Camera::main();
    return parts;
}

Vec2 InGameSceneSetup::TileScreen(const InGameScene::Parts& parts, int i, int j) {
    const Vec3 p =
        parts.mainCamera->WorldToScreenPoint(parts.board->GetTile(i, j)->transform()->position());
    return {p.x, p.y};
}

InGameSceneSetup::Tiers InGameSceneSetup::Read(const InGameScene::Parts& parts) {
    const test::Tiers tiers = GameFixture::Read(parts.board);
    Tiers out{};
    // Copies no more than the smaller of the two sizes, so missing tiles stay 0.
    std::copy_n(tiers.begin(), std::min(tiers.size(), out.size()), out.begin());
    return out;
}

}  // namespace tg::test
