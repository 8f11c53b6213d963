#include "scenes/SceneServices.h"

#include "app/GameManager.h"
#include "app/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "model/GameData.h"

namespace tg {

void StartSceneServices() {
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
