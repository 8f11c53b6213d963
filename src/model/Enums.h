#pragma once
// Enums: the shared enumerations whose numbers are stored in the record, the preference store
// and analytics, so none of the values below may ever change.
#include <cstdint>

namespace tg {

struct Enums {
    // The four board items; the value is also the index of the item's HUD button. Each goes by
    // several names in the code, all of them the game's own:
    //   Undo          the rewind: back one snapshot (UndoPlayBoard)
    //   Cleaner       the hammer: removes one tapped block (the driver's destroy mode,
    //   DestroyBlock) ClearLowTier  the broom: removes every block of tier 1 and 2
    //   (ClearTier1_Tier2; its
    //                 analytics name is "cleaner")
    //   TierUp        the magic stick or wand: raises one tapped block (the driver's evolve mode,
    //                 PlusOneTier)
    enum class ItemType : std::int32_t { Undo = 0, Cleaner = 1, ClearLowTier = 2, TierUp = 3 };

    // A difficulty, and at the same time a country's progress: None is a locked country,
    // Normal..Master the highest difficulty that may be chosen, AllClear all three cleared.
    enum class DifficultyState : std::int32_t {
        None = 0,
        Normal = 1,
        Expert = 2,
        Master = 3,
        AllClear = 4
    };

    // How the player chose to sign in; None until the first start's login screen.
    enum class LogInType : std::int32_t { None = 0, SocialLogIn = 1, Guest = 2 };

    // The kinds of mission; None marks an empty mission slot.
    enum class MissionType : std::int32_t {
        TierInCountry = 0,
        PlayInCountry = 1,
        PlayOneTime = 2,
        ConstructTier = 3,
        Adballoon = 4,
        Share = 5,
        None = 6
    };

    // The last defined value of each, so stored numbers can be range checked.
    static constexpr std::int32_t kLastItemType = 3;
    static constexpr std::int32_t kLastDifficultyState = 4;
    static constexpr std::int32_t kLastLogInType = 2;
    static constexpr std::int32_t kLastMissionType = 6;
};

}  // namespace tg
