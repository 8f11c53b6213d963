#pragma once
// PlayerStatistics: the player record. Field names and their order are part of the stored
// format (RecordSerializer), so a field is only ever appended, with a new format version.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Country.h"
#include "model/Enums.h"

namespace tg {

struct PlayerStatistics {
    using Country = tg::Country;
    using DifficultyState = Enums::DifficultyState;

    // Each country's progress, by Country.
    std::vector<DifficultyState> _countryDifficulty;
    // Highest tier ever built in each country, by Country; it only grows.
    std::vector<std::int32_t> _countryFoundTier;
    // Country and difficulty of the current or last game.
    Country _selectedCountry = Country::Egypt;
    DifficultyState _selectedDifficulty = DifficultyState::None;
    // Item stocks.
    std::int32_t _undoItemCount = 0;
    std::int32_t _cleanerItemCount = 0;
    std::int32_t _clearLowTierItemCount = 0;
    std::int32_t _magicStickItemCount = 0;
    // The one sort of the current game has been used.
    bool _isShowSortAd = false;
    // When the record last changed, in seconds since 1970 (UTC); 0 for a record never played.
    // Of two copies of one player's record, the one changed later holds the newer item stocks
    // and selection.
    std::int64_t _lastChangedTime = 0;

    bool operator==(const PlayerStatistics&) const = default;
};

// The record's stock of one item kind.
std::int32_t& ItemCountOf(PlayerStatistics& record, Enums::ItemType item);

// Why the record's selection cannot be played (no such country, a difficulty without a
// landmark, no found tier for the country), or empty when it can.
std::string SelectionProblem(const PlayerStatistics& record);
// The landmark tier of the selected country at the selected difficulty; 0, with an error line,
// when the selection cannot be played.
int LandmarkTierOfSelection(const PlayerStatistics& record);
// The highest tier found in the selected country; 0, with an error line, when the record has
// none for it.
int FoundTierOfSelection(const PlayerStatistics& record);
// The same for a record that may not be loaded yet (as the save service holds it), which gives
// 0 with an error line too.
int LandmarkTierOfSelection(const std::optional<PlayerStatistics>& record);
int FoundTierOfSelection(const std::optional<PlayerStatistics>& record);

}  // namespace tg
