#include "scenes/GameScenes.h"

#include "engine/core/Scene.h"
#include "scenes/ShellDemoScene.h"

namespace tg {

void RegisterGameScenes() { SceneManager::Register(kShellDemoScene, BuildShellDemoScene); }

}  // namespace tg
