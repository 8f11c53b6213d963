/*
 * Runs the mission slots kept in GameData: fills them, counts progress and pays rewards.
 * CheckRefresh gives a new player fixed missions, and later refills each empty slot whose waiting
 * time has passed. ProgressMission compares a game event with every slot and raises those that
 * match. CollectReward pays a completed slot, and EmptySlot clears it and starts the next wait.
 * Screens are reached only through the MissionScreens hooks, each of which may be unset.
 */
#include "app/Missions.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "app/MissionScreens.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "model/GameData.h"

namespace tg {
namespace {

using MissionType = Enums::MissionType;
using ItemType = Enums::ItemType;
using DifficultyState = Enums::DifficultyState;

constexpr int kCountryCount = 3;
// Derived from the last item type, so the reward draw covers the values from 0 up to and including
// it.
constexpr int kItemTypeCount = Enums::kLastItemType + 1;
// A drawn reward is 1 to 3 items; a ConstructTier mission asks for 3 to 10 buildings.
constexpr int kRewardCountMin = 1, kRewardCountEnd = 4;
// The End values are exclusive, as the integer Random::Range takes them: 3 and 11 draw 3 to 10.
constexpr int kConstructCountMin = 3, kConstructCountEnd = 11;
// More than any draw gives: a stored count beyond it was not written by the game.
constexpr int kMaxRewardCount = 99;

// Every kind a refill may draw, in the order the draw indexes them.
constexpr std::array<MissionType, 6> kDrawnKinds = {
    MissionType::TierInCountry, MissionType::PlayInCountry, MissionType::PlayOneTime,
    MissionType::ConstructTier, MissionType::Adballoon,     MissionType::Share};

// None means the country is closed. Without a player record only country 0 counts as open, the
// same rule DrawCountry applies.
DifficultyState CountryState(int country) {
    if (!GameData::_playerStat)
        return country == 0 ? DifficultyState::Normal : DifficultyState::None;
    const auto& states = GameData::_playerStat->_countryDifficulty;
    const auto i = static_cast<std::size_t>(country);
    // A negative country turns into a huge unsigned index, so this one test rejects both ends of
    // the range.
    return i < states.size() ? states[i] : DifficultyState::None;
}

// Gives 0 when there is no record or no entry for the country; CheckRefresh takes 0 for country 0
// as one sign of a new player.
int FoundTier(int country) {
    if (!GameData::_playerStat) return 0;
    const auto& tiers = GameData::_playerStat->_countryFoundTier;
    const auto i = static_cast<std::size_t>(country);
    return i < tiers.size() ? tiers[i] : 0;
}

// One of the open countries, uniformly; Egypt is always open.
int DrawCountry() {
    // Country 0 always enters the list, so the draw below never works on an empty one. With
    // country 2 open and 1 closed the list is {0, 2}, and a drawn index of 1 means country 2.
    std::vector<int> open;
    for (int c = 0; c < kCountryCount; ++c)
        if (c == 0 || CountryState(c) != DifficultyState::None) open.push_back(c);
    return open[static_cast<std::size_t>(Random::Range(0, static_cast<int>(open.size())))];
}

int HighestFoundTier() {
    int highest = 0;
    for (int c = 0; c < kCountryCount; ++c) highest = std::max(highest, FoundTier(c));
    return highest;
}

void DrawReward(int missionIndex) {
    GameData::SetMissionRewardItemType(missionIndex,
                                       static_cast<ItemType>(Random::Range(0, kItemTypeCount)));
    GameData::SetMissionRewardCount(missionIndex, Random::Range(kRewardCountMin, kRewardCountEnd));
}

// Whether an event's parameters are the ones the slot waits for.
bool Matches(const Missions::Slot& slot, int param0, int param1) {
    // The parameters follow the kind: country and tier, country and difficulty, country alone, or
    // tier alone. They must be equal, so a building of a higher tier does not count for a lower
    // one. An empty slot matches no event.
    switch (slot.type) {
        case MissionType::TierInCountry:
        case MissionType::PlayInCountry:
            return param0 == slot.param0 && param1 == slot.param1;
        case MissionType::PlayOneTime:
        case MissionType::ConstructTier:
            return param0 == slot.param0;
        case MissionType::Adballoon:
        case MissionType::Share:
            return true;
        case MissionType::None:
            return false;
    }
    return false;
}

// Returns a reference into the record, so adding to the result changes the player's stock
// directly.
int& ItemStock(PlayerStatistics& record, ItemType itemType) {
    switch (itemType) {
        case ItemType::Undo:
            return record._undoItemCount;
        case ItemType::Cleaner:
            return record._cleanerItemCount;
        case ItemType::ClearLowTier:
            return record._clearLowTierItemCount;
        // TierUp leaves the switch for the shared return below, which also catches a stored number
        // that is no item type.
        case ItemType::TierUp:
            break;
    }
    return record._magicStickItemCount;
}

// A new player's three missions: a tier-5 building in Egypt, a game finished in Egypt, a share.
void SetFirstMissions() {
    Debug::Log("First Mission Get");
    // Sets the flag CheckRefresh tests, so these missions are handed out once and not on every
    // check before the first building.
    GameData::SetIsFirstMissionClear();
    GameData::SetMissionType(0, MissionType::TierInCountry);
    GameData::SetMissionParam(0, 0, 0);
    GameData::SetMissionParam(0, 1, Missions::kFirstMissionTier);
    GameData::SetMissionType(1, MissionType::PlayOneTime);
    // This kind is matched by its country alone, so its second parameter is left unset.
    GameData::SetMissionParam(1, 0, 0);
    GameData::SetMissionType(2, MissionType::Share);
    for (int i = 0; i < Missions::kSlotCount; ++i) {
        GameData::SetMissionProgress(i, 0);
        GameData::SetMaxMissionProgress(i, 1);
        DrawReward(i);
    }
    MissionScreens::RefreshBadges();
}

}  // namespace

// The slot is a copy: later writes to GameData do not show in it, and changing it stores nothing.
Missions::Slot Missions::Read(int missionIndex) {
    Slot slot;
    slot.type = GameData::GetMissionType(missionIndex);
    slot.param0 = GameData::GetMissionParams(missionIndex, 0);
    slot.param1 = GameData::GetMissionParams(missionIndex, 1);
    slot.progress = GameData::GetMissionProgress(missionIndex);
    slot.maxProgress = GameData::GetMaxMissionProgress(missionIndex);
    slot.rewardItemType = GameData::GetMissionRewardItemType(missionIndex);
    slot.rewardCount = GameData::GetMissionRewardCount(missionIndex);
    slot.refreshTime = GameData::GetMissionRefreshTime(missionIndex);
    return slot;
}

void Missions::ProgressMission(MissionType missionType, int param0, int param1) {
    for (int i = 0; i < kSlotCount; ++i) {
        const Slot slot = Read(i);
        if (slot.type != missionType || !Matches(slot, param0, param1)) continue;
        const int progress = slot.progress + 1;
        GameData::SetMissionProgress(i, progress);
        // Equality makes the toast appear once. With a goal of 3, the step from 2 to 3 calls the
        // hook, and a further event raising it to 4 does not.
        if (progress == slot.maxProgress && MissionScreens::_playOnAction)
            MissionScreens::_playOnAction(i);
    }
}

void Missions::CheckRefresh() {
    if (FoundTier(0) == 0 && !GameData::GetIsFirstMission()) {
        SetFirstMissions();
        // The slots have just been filled, so there is nothing left to refill in this check.
        return;
    }
    const DateTime now = Clock::Now();
    for (int i = 0; i < kSlotCount; ++i) {
        if (GameData::GetMissionType(i) != MissionType::None) continue;
        // The time must lie strictly in the past; a slot due at exactly this moment waits for the
        // next check.
        if (!(GameData::GetMissionRefreshTime(i) < now)) continue;
        // The refill comes before the redraw, so the list entry shows the new mission and not the
        // empty slot.
        RefillMission(i);
        if (MissionScreens::_setMissionInfo) MissionScreens::_setMissionInfo(i);
    }
}

void Missions::RefillMission(int missionIndex) {
    std::vector<MissionType> candidates(kDrawnKinds.begin(), kDrawnKinds.end());
    // Removes the kinds the other slots hold, so no two slots get the same one. The slot being
    // refilled is empty and its None removes nothing from the list.
    for (int i = 0; i < kSlotCount; ++i) std::erase(candidates, GameData::GetMissionType(i));
    const MissionType type =
        candidates[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
    GameData::SetMissionType(missionIndex, type);
    MissionScreens::RefreshBadges();

    // One event completes a mission unless its kind sets a higher goal below.
    int maxProgress = 1;
    switch (type) {
        case MissionType::TierInCountry: {
            const int country = DrawCountry();
            // Aims close to what the player has reached: a found tier of 8 gives 7, 8 or 9. The
            // lower bound matters for a country where little or nothing has been found.
            const int tier =
                std::max(kLowestMissionTier, FoundTier(country) + Random::Range(-1, 2));
            GameData::SetMissionParam(missionIndex, 0, country);
            GameData::SetMissionParam(missionIndex, 1, tier);
            break;
        }
        case MissionType::PlayInCountry: {
            const int country = DrawCountry();
            DifficultyState difficulty = CountryState(country);
            // AllClear is a state beyond the difficulties, so a fully cleared country asks for a
            // game on Master.
            if (difficulty == DifficultyState::AllClear) difficulty = DifficultyState::Master;
            GameData::SetMissionParam(missionIndex, 0, country);
            GameData::SetMissionParam(missionIndex, 1, static_cast<int>(difficulty));
            break;
        }
        case MissionType::PlayOneTime:
            GameData::SetMissionParam(missionIndex, 0, DrawCountry());
            break;
        case MissionType::ConstructTier: {
            const int highest = HighestFoundTier();
            // The upper end is exclusive, so above the lowest tier the draw stops one below the
            // highest tier found, and the mission asks for something the player has passed before.
            const int tier = highest < kLowestMissionTier
                                 ? kLowestMissionTier
                                 : Random::Range(kLowestMissionTier, highest);
            GameData::SetMissionParam(missionIndex, 0, tier);
            maxProgress = Random::Range(kConstructCountMin, kConstructCountEnd);
            break;
        }
        case MissionType::Adballoon:
            maxProgress = kAdballoonCount;
            break;
        // Nothing is set here. Parameters left from the slot's last mission do no harm, because
        // Matches ignores them for Share and Adballoon.
        case MissionType::Share:
        case MissionType::None:
            break;
    }
    // Progress restarts and the goal replaces the placeholder EmptySlot stored.
    GameData::SetMissionProgress(missionIndex, 0);
    GameData::SetMaxMissionProgress(missionIndex, maxProgress);
    DrawReward(missionIndex);
}

// The None type and the refresh time together bring the slot back: CheckRefresh skips it until
// kRefreshHours have passed, then refills it. The old parameters and reward stay stored until
// then.
void Missions::EmptySlot(int missionIndex) {
    GameData::SetMissionRefreshTime(missionIndex, Clock::Now().AddHours(kRefreshHours));
    GameData::SetMissionType(missionIndex, MissionType::None);
    GameData::SetMissionProgress(missionIndex, 0);
    GameData::SetMaxMissionProgress(missionIndex, kEmptyMaxProgress);
}

// Pays the reward but leaves the slot complete; emptying it is the separate step EmptySlot does.
// An empty result means nothing was paid.
std::optional<RewardItem> Missions::CollectReward(int missionIndex) {
    const Slot slot = Read(missionIndex);
    if (slot.IsEmpty() || !slot.IsComplete() || !GameData::_playerStat) return std::nullopt;
    // The stored count is checked before it touches the stock: 99 is still paid, 0 and 100 are
    // refused.
    if (slot.rewardCount < kRewardCountMin || slot.rewardCount > kMaxRewardCount) {
        Debug::LogError("Missions: slot " + std::to_string(missionIndex) + " stores a reward of " +
                        std::to_string(slot.rewardCount) + " items; nothing is paid");
        return std::nullopt;
    }
    ItemStock(*GameData::_playerStat, slot.rewardItemType) += slot.rewardCount;
    // Saving follows the payment directly, so the stored record includes the new items.
    GameData::SaveData(false);
    return RewardItem(slot.rewardItemType, slot.rewardCount);
}

}  // namespace tg
