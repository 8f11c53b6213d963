#pragma once
// Missions: the three mission slots kept in the preference store. The first missions of a new
// player, the draw of a new mission by the player's progress, progress by the game's events,
// emptying a slot and taking its reward. The application manager runs the refresh check once a
// second; the mission list shows the slots.
#include <optional>

#include "engine/core/Clock.h"
#include "model/Enums.h"
#include "model/RewardItem.h"

namespace tg {

class Missions {
public:
    using MissionType = Enums::MissionType;
    using ItemType = Enums::ItemType;

    static constexpr int kSlotCount = 3;
    // How long an emptied slot waits for its next mission.
    static constexpr int kRefreshHours = 12;
    // An empty slot's maximum progress: never reached, so an empty slot never counts as done.
    static constexpr int kEmptyMaxProgress = 100;
    // The first missions' building tier in Egypt.
    static constexpr int kFirstMissionTier = 5;
    // The lowest tier a drawn building mission asks for.
    static constexpr int kLowestMissionTier = 4;
    // The gift balloon's gift, this many times.
    static constexpr int kAdballoonCount = 3;

    // One slot as stored.
    struct Slot {
        MissionType type = MissionType::None;
        int param0 = 0;
        int param1 = 0;
        int progress = 0;
        int maxProgress = 0;
        ItemType rewardItemType = ItemType::Undo;
        int rewardCount = 0;
        DateTime refreshTime;

        bool IsEmpty() const { return type == MissionType::None; }
        bool IsComplete() const { return progress >= maxProgress; }
    };

    // Reads slot `missionIndex` (0 to 2) from the store.
    static Slot Read(int missionIndex);

    // Something happened in the game: advances every slot of that kind whose parameters match,
    // and plays the toast for a slot that reaches its maximum exactly.
    static void ProgressMission(MissionType missionType, int param0, int param1);
    // One refresh check: the first missions of a new player, or a new mission in every empty
    // slot whose refresh time has passed.
    static void CheckRefresh();
    // Draws a new mission into a slot, of a kind no other slot holds.
    static void RefillMission(int missionIndex);
    // Empties a slot: it waits 12 hours from now for its next mission.
    static void EmptySlot(int missionIndex);
    // Adds a complete slot's reward to the record's stock and saves the record; the slot is left
    // as it was. Nothing (and nothing added) for a slot that is not complete, without a record,
    // or with a stored count no draw gives (logged).
    static std::optional<RewardItem> CollectReward(int missionIndex);
};

}  // namespace tg
