/*
 * Edits a record in place and collects a phrase for each change it reports. For the player record
 * the order counts: lists are padded and cut, then bad progress values are locked, and only then
 * is the selection judged, since the fallback reads the progress list by country index. For the
 * snapshot list, snapshots are trimmed or dropped first and the scores are then fitted to what is
 * left.
 */
#include "model/RecordRepair.h"

#include <cstdint>
#include <utility>

#include "model/Constants.h"
#include "model/RecordSerializer.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

// "1 score", "3 scores".
std::string Counted(std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Records from a version with fewer countries get the new ones locked, never found.
void PadCountryLists(PlayerStatistics& p) {
    while (p._countryDifficulty.size() < static_cast<std::size_t>(Constants::_countryCount))
        p._countryDifficulty.push_back(DifficultyState::None);
    while (p._countryFoundTier.size() < static_cast<std::size_t>(Constants::_countryCount))
        p._countryFoundTier.push_back(0);
}

// The selection a damaged one falls back to: the first difficulty of the first open country,
// Egypt when none is open.
void SelectFirstOpenDifficulty(PlayerStatistics& p) {
    // Set first, so it stays when the loop finds no open country; the progress list itself is not
    // touched.
    p._selectedCountry = Country::Egypt;
    for (int c = 0; c < Constants::_countryCount; ++c)
        if (p._countryDifficulty[static_cast<std::size_t>(c)] != DifficultyState::None) {
            p._selectedCountry = static_cast<Country>(c);
            break;
        }
    p._selectedDifficulty = DifficultyState::Normal;
}

}  // namespace

RecordRepair::Repairs RecordRepair::Repair(PlayerStatistics& p) {
    Repairs repairs;
    // No phrase is added for padding, so an empty result can still come with a changed record. The
    // selection fallback needs this length to index every country.
    PadCountryLists(p);
    if (p._countryDifficulty.size() > RecordSerializer::kMaxCountries) {
        repairs.push_back("cut the country list to " +
                          std::to_string(RecordSerializer::kMaxCountries) + " entries");
        p._countryDifficulty.resize(RecordSerializer::kMaxCountries);
    }
    if (p._countryFoundTier.size() > RecordSerializer::kMaxCountries) {
        repairs.push_back("cut the found tier list to " +
                          std::to_string(RecordSerializer::kMaxCountries) + " entries");
        p._countryFoundTier.resize(RecordSerializer::kMaxCountries);
    }
    // Must precede the selection check, or the fallback could take an undefined value for an open
    // country.
    for (auto& d : p._countryDifficulty)
        if (static_cast<int>(d) < 0 || static_cast<int>(d) > Enums::kLastDifficultyState) {
            repairs.push_back("locked a country whose progress was " +
                              std::to_string(static_cast<int>(d)));
            d = DifficultyState::None;
        }
    if (const std::string problem = SelectionProblem(p); !problem.empty()) {
        // Runs before the phrase is built, as the phrase names the new country.
        SelectFirstOpenDifficulty(p);
        repairs.push_back(problem + ", so " + std::string(CountryName(p._selectedCountry)) +
                          " at Normal is selected");
    }
    const std::pair<const char*, std::int32_t*> counts[] = {
        {"_undoItemCount", &p._undoItemCount},
        {"_cleanerItemCount", &p._cleanerItemCount},
        {"_clearLowTierItemCount", &p._clearLowTierItemCount},
        {"_magicStickItemCount", &p._magicStickItemCount},
    };
    for (const auto& [name, count] : counts)
        if (*count < 0) {
            repairs.push_back(std::string(name) + " was " + std::to_string(*count) + ", now 0");
            *count = 0;
        }
    return repairs;
}

RecordRepair::Repairs RecordRepair::Repair(PrevData& d) {
    Repairs repairs;
    auto& rides = d._prevRideIndexList;
    auto& scores = d._prevScoreList;
    if (rides.size() > RecordSerializer::kMaxSnapshots) {
        repairs.push_back("kept the newest " + std::to_string(RecordSerializer::kMaxSnapshots) +
                          " of " + std::to_string(rides.size()) + " snapshots");
        // The list runs oldest first, so the front goes: of 27 snapshots the first 2 are erased.
        rides.erase(rides.begin(),
                    rides.end() - static_cast<std::ptrdiff_t>(RecordSerializer::kMaxSnapshots));
    }
    for (const auto& snapshot : rides)
        if (snapshot.size() > RecordSerializer::kMaxTilesPerSnapshot) {
            repairs.push_back("a snapshot had " + std::to_string(snapshot.size()) +
                              " tiles, so no game is in progress");
            // Clearing destroys the snapshot being looked at and the list being iterated, so the
            // phrase is built before it and the loop must stop after it.
            rides.clear();
            break;
        }
    // Also follows up the steps above: 27 scores for 25 kept snapshots lose the first 2, 1 score
    // for 3 snapshots gets two zeros in front, and a dropped game loses all its scores.
    if (scores.size() != rides.size()) {
        repairs.push_back("there were " + Counted(scores.size(), "score") + " for " +
                          Counted(rides.size(), "snapshot") + ", now one each");
        // The newest scores belong to the newest snapshots; a missing one is 0 like all.
        if (scores.size() > rides.size())
            scores.erase(scores.begin(), scores.end() - static_cast<std::ptrdiff_t>(rides.size()));
        else
            scores.insert(scores.begin(), rides.size() - scores.size(), 0);
    }
    return repairs;
}

std::string RecordRepair::Joined(const Repairs& repairs) {
    std::string text;
    // The separator goes in front of each phrase but the first.
    for (const auto& r : repairs) text += (text.empty() ? "" : "; ") + r;
    return text;
}

}  // namespace tg
