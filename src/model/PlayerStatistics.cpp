/*
 * Reads the item counts and the current selection out of a player record. Two checks describe what
 * is wrong with the selection as text, empty when nothing is; the tier lookups run one of them
 * before indexing, log its text and answer 0 on a problem. The overloads taking an optional add
 * the case of no record, then forward to the plain ones.
 */
#include "model/PlayerStatistics.h"

#include "engine/core/Debug.h"
#include "model/Constants.h"

namespace tg {
namespace {

constexpr const char* kNoRecord = "no player record is loaded";

// Why the selected country has no board, or empty when it has one.
std::string CountryProblem(const PlayerStatistics& record) {
    const auto country = static_cast<int>(record._selectedCountry);
    if (country < 0 || country >= Constants::_countryCount)
        return "the selected country " + std::to_string(country) + " is not playable";
    // The list's length is independent of the country count: country 2 needs at least 3 entries.
    if (record._countryFoundTier.size() <= static_cast<std::size_t>(country))
        return "the record has no found tier for the selected country";
    return {};
}

}  // namespace

// The reference points into the record, so writing through it changes the stored count. TierUp
// shares the final return with values no case lists.
std::int32_t& ItemCountOf(PlayerStatistics& record, Enums::ItemType item) {
    switch (item) {
        case Enums::ItemType::Undo:
            return record._undoItemCount;
        case Enums::ItemType::Cleaner:
            return record._cleanerItemCount;
        case Enums::ItemType::ClearLowTier:
            return record._clearLowTierItemCount;
        case Enums::ItemType::TierUp:
            break;
    }
    return record._magicStickItemCount;
}

std::string SelectionProblem(const PlayerStatistics& record) {
    using DifficultyState = Enums::DifficultyState;
    // A country problem is reported first and hides a difficulty problem.
    if (std::string problem = CountryProblem(record); !problem.empty()) return problem;
    const DifficultyState d = record._selectedDifficulty;
    // Other states, such as AllClear, are refused as well.
    if (d != DifficultyState::Normal && d != DifficultyState::Expert &&
        d != DifficultyState::Master)
        return "the selected difficulty " + std::to_string(static_cast<int>(d)) +
               " is not a difficulty";
    return {};
}

int LandmarkTierOfSelection(const PlayerStatistics& record) {
    if (const std::string problem = SelectionProblem(record); !problem.empty()) {
        Debug::LogError("LandmarkTierOfSelection: " + problem + ", so there is no landmark");
        return 0;
    }
    return Constants::GetCountryLandmarkTier(record._selectedCountry, record._selectedDifficulty);
}

int FoundTierOfSelection(const PlayerStatistics& record) {
    // Found tiers are kept per country, so a bad difficulty does not matter here.
    if (const std::string problem = CountryProblem(record); !problem.empty()) {
        Debug::LogError("FoundTierOfSelection: " + problem + ", so no tier is found");
        return 0;
    }
    return record._countryFoundTier[static_cast<std::size_t>(record._selectedCountry)];
}

int LandmarkTierOfSelection(const std::optional<PlayerStatistics>& record) {
    if (record) return LandmarkTierOfSelection(*record);
    Debug::LogError(std::string("LandmarkTierOfSelection: ") + kNoRecord +
                    ", so there is no landmark");
    return 0;
}

int FoundTierOfSelection(const std::optional<PlayerStatistics>& record) {
    if (record) return FoundTierOfSelection(*record);
    Debug::LogError(std::string("FoundTierOfSelection: ") + kNoRecord + ", so no tier is found");
    return 0;
}

}  // namespace tg
