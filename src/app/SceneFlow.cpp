#include "app/SceneFlow.h"

#include "app/LoadingUIController.h"
#include "engine/core/Scene.h"
#include "model/GameData.h"

namespace tg {

void SceneFlow::Load(const std::string& scene) {
    // A scene the program lacks is logged and changes nothing: no indicator left to hide it.
    if (!SceneManager::LoadSceneAsync(scene)) return;
    // The load happens at the end of the frame, so this frame is drawn with the indicator.
    if (LoadingUIController* loading = LoadingUIController::_instance) loading->SetOnUI();
}

void SceneFlow::StartGame(Country country, Enums::DifficultyState difficulty) {
    GameData::SetSelectedDifficulty(country, difficulty);
    // Not saved here: the play scene reads the two fields and saves as the game goes.
    if (GameData::_playerStat) {
        GameData::_playerStat->_selectedCountry = country;
        GameData::_playerStat->_selectedDifficulty = difficulty;
    }
    Load(kPlayScene);
}

void SceneFlow::ContinueGame() {
    Load(kPlayScene);
}

void SceneFlow::PlayAgain() {
    Load(kPlayScene);
}

void SceneFlow::BackToWorld() {
    GameData::ClearPrevData();
    Load(kWorldScene);
}

void SceneFlow::ReloadForLanguage() {
    // The active scene is the world map when a world manager lives, else the play scene.
    if (Scene* scene = SceneManager::GetActiveScene()) Load(scene->name());
}

bool SceneFlow::RestoreToWorld(std::span<const std::uint8_t> record) {
    if (!GameData::OverwriteData(record)) return false;
    GameData::ClearPrevData();
    Load(kWorldScene);
    return true;
}

}  // namespace tg
