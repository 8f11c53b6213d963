/*
 * Ties four scene names to their builder functions, which are handed over without being called
 * here, so registering a scene does not lay it out.
 */
#include "scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "scenes/InGameScene.h"
#include "scenes/ProtocolTestScene.h"
#include "scenes/ShellDemoScene.h"
#include "scenes/WorldScene.h"

namespace tg {

void RegisterGameScenes() {
    SceneManager::Register(kShellDemoScene, BuildShellDemoScene);
    SceneManager::Register(kInGameScene, BuildInGameScene);
    SceneManager::Register(kWorldScene, BuildWorldScene);
    SceneManager::Register(kProtocolTestScene, BuildProtocolTestScene);
}

}  // namespace tg
