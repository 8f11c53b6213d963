#pragma once
// MissionScreens: how the mission logic and the mission list reach the screens that show
// missions, which live in folders above them (the toast and the list, the world screen's and
// the HUD's badges, the items-received panel). The scene wiring sets each hook to the live
// screen of its kind; an unset hook, or one whose screen is absent, does nothing.
#include <functional>
#include <vector>

#include "model/RewardItem.h"

namespace tg {

struct MissionScreens {
    using SlotCallback = std::function<void(int missionIndex)>;
    using VoidCallback = std::function<void()>;
    using RewardCallback = std::function<void(const std::vector<RewardItem>& rewards)>;

    // The completion toast: slot `missionIndex` has just been completed.
    static inline SlotCallback _playOnAction;
    // The mission list: redraw the entry of slot `missionIndex`.
    static inline SlotCallback _setMissionInfo;
    // The world screen's mission badge.
    static inline VoidCallback _worldBadge;
    // The HUD's mission badge.
    static inline VoidCallback _hudBadge;
    // The HUD's four item counts, from the record.
    static inline VoidCallback _hudItemCounts;
    // Opens the items-received panel with these rewards.
    static inline RewardCallback _showRewards;

    // Refreshes the badges of whichever screens exist (one scene has at most one of them).
    static void RefreshBadges() {
        if (_worldBadge) _worldBadge();
        if (_hudBadge) _hudBadge();
    }
    // Every hook unset, as a new run finds them.
    static void Reset() {
        _playOnAction = nullptr;
        _setMissionInfo = nullptr;
        _worldBadge = nullptr;
        _hudBadge = nullptr;
        _hudItemCounts = nullptr;
        _showRewards = nullptr;
    }
};

}  // namespace tg
