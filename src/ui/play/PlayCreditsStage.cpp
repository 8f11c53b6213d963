/*
 * Registers itself as the current credits stage while it exists, and turns the credits calls into
 * HUD and camera moves. The HUD and the camera are looked up separately, so either can be absent
 * without stopping the other.
 */
#include "ui/play/PlayCreditsStage.h"

#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "ui/play/PanelKit.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg {

void PlayCreditsStage::Awake() {
    CreditsStage::_current = this;
}

void PlayCreditsStage::OnDestroy() {
    // A stage that registered later keeps its place.
    if (CreditsStage::_current == this) CreditsStage::_current = nullptr;
}

void PlayCreditsStage::SetOnCredits() {
    if (PlaySceneUIController* hud = PlaySceneUIController::_instance) hud->SetOnOffMainUI(false);
    if (InGameCameraController* camera = InGameCameraController::_instance)
        camera->PlayCreditCameraAction(kCameraSeconds);
}

void PlayCreditsStage::SetOffCredits() {
    if (PlaySceneUIController* hud = PlaySceneUIController::_instance) hud->SetOnOffMainUI(true);
    if (InGameCameraController* camera = InGameCameraController::_instance)
        camera->PlayGameCameraAction(kCameraSeconds);
}

void PlayCreditsStage::RunTestingShortcut() {
    const int tier = PanelKit::LandmarkTier();
    // Tier 0 means the selection has no landmark, so nothing is dropped.
    if (PlayBoardController* board = PlayBoardController::_instance; board && tier > 0)
        board->Respawn(tier);
}

}  // namespace tg
