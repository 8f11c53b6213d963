/*
 * Builds the scene that the HUD tests act on and counts the sounds it plays. StartScene stores the
 * selection, then creates text, camera, board and canvases, and keeps pointers to them in the
 * fixture for the tests. Sounds reads the null audio device's record, which StartScene empties
 * last, so a count covers only what came after.
 */
#include "HudFixture.h"

#include "app/LocalizationManager.h"
#include "app/UiKit.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "model/Constants.h"
#include "ui/play/PlayBoardRig.h"

namespace tg::test {

void HudFixture::StartScene(Country country, DifficultyState difficulty) {
    // Written before the board rig exists, because the board is dealt or resumed for this
    // selection.
    Record()._selectedCountry = country;
    Record()._selectedDifficulty = difficulty;
    GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    LocalizationManager::_instance->LoadStartLanguage();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition(Vec3(-7.0f, 11.0f, -7.0f));
    cameraObject->transform()->LookAt(Vec3(0.0f));
    cameraObject->SetTag("MainCamera");
    camera = cameraObject->AddComponent<Camera>();
    const PlayBoardRig rig = BuildPlayBoardRig(camera);
    board = rig.board;
    driver = rig.driver;

    hud = PlaySceneUIController::Create(UiKit::MakeCanvas("PlayUI", 0)->transform());
    itemCount = ItemCountUIController::Create(UiKit::MakeCanvas("PanelUI", 10)->transform());
    flash = FlashUIController::Create(UiKit::MakeCanvas("FlashCanvas", 100)->transform());
    Frames(1);
    AudioDevice::Null()->ClearRecord();
}

int HudFixture::Sounds(const std::string& clip) const {
    return static_cast<int>(AudioDevice::Null()->PlayedClip(clip).size());
}

}  // namespace tg::test
