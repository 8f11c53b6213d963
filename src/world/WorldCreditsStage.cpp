/*
 * Swaps the country selection for the credits camera pose and back through the live world manager
 * and main screen, skipping either one when it is absent. Awake registers the stage as the current
 * one, so it must run before the credits look for it.
 */
#include "world/WorldCreditsStage.h"

#include "model/GameData.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"

namespace tg {
namespace {

void ShowCountrySelection(bool isOn) {
    if (WorldMainUIController* main = WorldMainUIController::_instance) {
        main->SetOnOffUI(isOn);
        main->SetOnOffCountryName(isOn);
    }
}

}  // namespace

void WorldCreditsStage::Awake() {
    CreditsStage::_current = this;
}

void WorldCreditsStage::OnDestroy() {
    // Only its own registration is withdrawn; a stage that has registered since keeps its place.
    if (CreditsStage::_current == this) CreditsStage::_current = nullptr;
}

void WorldCreditsStage::SetOnCredits() {
    ShowCountrySelection(false);
    if (WorldManager* world = WorldManager::_instance) world->WorldCreditCameraAction();
}

void WorldCreditsStage::SetOffCredits() {
    if (WorldManager* world = WorldManager::_instance)
        world->WorldStartCameraAction(1.0f, Ease::InOutQuad);
    ShowCountrySelection(true);
}

void WorldCreditsStage::RunTestingShortcut() {
    if (!GameData::_playerStat) return;
    for (Enums::DifficultyState& state : GameData::_playerStat->_countryDifficulty) {
        state = Enums::DifficultyState::AllClear;
        GameData::SaveData(false);
    }
}

}  // namespace tg
