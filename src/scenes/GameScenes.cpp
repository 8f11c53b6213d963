#include "scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "scenes/InGameScene.h"
#include "scenes/ShellDemoScene.h"

namespace tg {

void RegisterGameScenes() {
    SceneManager::Register(kShellDemoScene, BuildShellDemoScene);
    SceneManager::Register(kInGameScene, BuildInGameScene);
}

}  // namespace tg
