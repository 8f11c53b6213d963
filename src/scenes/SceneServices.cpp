#include "scenes/SceneServices.h"

#include "app/GameManager.h"
#include "app/LocalizationManager.h"
#include "app/MissionScreens.h"
#include "app/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "model/GameData.h"
#include "ui/panels/MissionToastUIController.h"
#include "ui/panels/MissionUIController.h"
#include "ui/play/HudParticleGraphic.h"
#include "ui/play/ItemCountUIController.h"
#include "ui/play/PlaySceneUIController.h"
#include "world/WorldMainUIController.h"

namespace tg {

void ConnectMissionScreens() {
    MissionScreens::_playOnAction = [](int missionIndex) {
        if (MissionToastUIController* toast = MissionToastUIController::_instance)
            toast->PlayOnAction(missionIndex);
    };
    MissionScreens::_setMissionInfo = [](int missionIndex) {
        if (MissionUIController* list = MissionUIController::_instance)
            list->SetMissionInfo(missionIndex);
    };
    MissionScreens::_worldBadge = [] {
        if (WorldMainUIController* world = WorldMainUIController::_instance)
            world->SetMissionNotiUIState();
    };
    MissionScreens::_hudBadge = [] {
        if (PlaySceneUIController* hud = PlaySceneUIController::_instance)
            hud->SetMissionNotiUIState();
    };
    MissionScreens::_hudItemCounts = [] {
        if (PlaySceneUIController* hud = PlaySceneUIController::_instance) hud->SetItemCounts();
    };
    MissionScreens::_showRewards = [](const std::vector<RewardItem>& rewards) {
        if (ItemCountUIController* panel = ItemCountUIController::_instance)
            panel->SetOnUI(rewards);
    };
}

void BuildMissionScreens(Transform* panels, int toastSortingOrder, Transform* giftTarget) {
    MissionUIController::Create(panels);
    GameObject* canvas = UiKit::MakeCanvas("MissionToastUI", toastSortingOrder);
    MissionToastUIController* toast =
        MissionToastUIController::Create(canvas->transform(), giftTarget);
    // The burst is drawn on the canvas, above whatever the scene shows.
    toast->_giftEffect->gameObject()->AddComponent<HudParticleGraphic>();
}

void StartSceneServices() {
    ConnectMissionScreens();
    GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    // The save service runs the backup exchanges for the whole run; a later copy goes.
    GameObject::Create("GameData")->AddComponent<GameData>();
    GameManager::GetSharedInstance();
    // The manager picks the language only when the tables exist before it; a game chosen on
    // the command line makes the manager first.
    if (LocalizationManager* loc = LocalizationManager::_instance;
        loc && loc->GetLocalizedTextCount() == 0)
        loc->LoadStartLanguage();
}

}  // namespace tg
