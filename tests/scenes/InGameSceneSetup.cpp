#include "scenes/InGameSceneSetup.h"

#include "board/BlockController.h"
#include "board/PlayBoardController.h"
#include "board/TileController.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "scenes/GameScenes.h"

namespace tg::test {

void InGameSceneSetup::ResetRecord() {
    // The landmark table is filled once a run, as the application manager does.
    static const bool constantsReady = [] {
        Constants::InitConstant();
        return true;
    }();
    (void)constantsReady;
    GameData::LoadData();
    GameData::_prevData.emplace();
}

InGameScene::Parts InGameSceneSetup::Load(Country country, Enums::DifficultyState difficulty,
                                          const Tiers* stored) {
    if (!GameData::_playerStat) ResetRecord();
    GameData::_playerStat->_selectedCountry = country;
    GameData::_playerStat->_selectedDifficulty = difficulty;
    if (stored) {
        GameData::_prevData->_prevRideIndexList = {
            std::vector<std::int32_t>(stored->begin(), stored->end())};
        GameData::_prevData->_prevScoreList = {0};
    }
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
    Tiers tiers{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (BlockController* block = parts.board->GetTile(i, j)->GetBlock())
                tiers[static_cast<std::size_t>(i * 4 + j)] = block->GetTier();
    return tiers;
}

}  // namespace tg::test
