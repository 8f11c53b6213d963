/*
 * Chooses the opening by the stored clear flag, passing this component's duration on; without a
 * world manager nothing happens.
 */
#include "world/WorldCamAction.h"

#include "model/GameData.h"
#include "world/WorldManager.h"

namespace tg {

void WorldCamAction::WorldSceneStartAction() {
    WorldManager* world = WorldManager::_instance;
    if (!world) return;
    if (GameData::GetIsClearAction())
        world->PlayClearAction(_worldStartCameraActionDuration);
    else
        world->PlayNoneClearAction(_worldStartCameraActionDuration, _tweenType);
}

}  // namespace tg
