/*
 * Adds a "missions" section to the state dump. Registering reads nothing: the lambda handed to
 * StateDump reads the slots, and the list and toast if they exist, when it runs.
 */
#include "ui/panels/MissionAutomation.h"

#include "app/Missions.h"
#include "engine/automation/StateDump.h"
#include "engine/core/GameObject.h"
#include "model/Utility.h"
#include "ui/panels/MissionToastUIController.h"
#include "ui/panels/MissionUIController.h"

namespace tg {

void RegisterMissionAutomation() {
    StateDump::AddSection("missions", [] {
        nlohmann::json slots = nlohmann::json::array();
        for (int i = 0; i < Missions::kSlotCount; ++i) {
            const Missions::Slot s = Missions::Read(i);
            slots.push_back({{"type", static_cast<int>(s.type)},
                             {"param0", s.param0},
                             {"param1", s.param1},
                             {"progress", s.progress},
                             {"maxProgress", s.maxProgress},
                             {"rewardItemType", static_cast<int>(s.rewardItemType)},
                             {"rewardCount", s.rewardCount},
                             {"refreshTime", Utility::DateTimeToString(s.refreshTime)}});
        }
        nlohmann::json out{{"slots", slots}};
        // With no instance the key is left out, so a missing "listOpen" means there is no list,
        // while false means it exists but is hidden.
        if (const MissionUIController* list = MissionUIController::_instance)
            out["listOpen"] = list->gameObject()->activeInHierarchy();
        // The queue's first entry is the mission on the banner, since the toast drops it only as
        // the banner leaves.
        if (const MissionToastUIController* toast = MissionToastUIController::_instance)
            out["toast"] = {{"isAction", toast->_isAction}, {"queue", toast->_actionList}};
        return out;
    });
}

}  // namespace tg
