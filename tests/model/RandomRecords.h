/*
 * Draws its values from a generator the caller owns, so the order of the draws decides what a seed
 * produces, and adding or moving one changes the records after it. List lengths run from zero up
 * to the serializer's own limits, and enumerations stay inside their ranges, so a valid reader and
 * writer must accept the results.
 */
#pragma once
// Random records within the format's limits, for round-trip properties. Seeded, so a failure
// repeats.
#include <random>

#include "model/PlayerStatistics.h"
#include "model/PrevData.h"
#include "model/RecordSerializer.h"

namespace tg::test {

inline PlayerStatistics RandomPlayerStatistics(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    // Drawing unsigned and casting covers the whole 32-bit range, negatives included.
    auto anyInt = [&] {
        return static_cast<std::int32_t>(std::uniform_int_distribution<std::uint32_t>()(rng));
    };
    PlayerStatistics p;
    const int countries = pick(0, static_cast<int>(RecordSerializer::kMaxCountries));
    for (int i = 0; i < countries; ++i)
        p._countryDifficulty.push_back(static_cast<Enums::DifficultyState>(pick(0, 4)));
    // Drawn apart from the first list, so the two lengths may differ.
    const int tiers = pick(0, static_cast<int>(RecordSerializer::kMaxCountries));
    for (int i = 0; i < tiers; ++i)
        p._countryFoundTier.push_back(pick(0, 3) == 0 ? anyInt() : pick(0, 16));
    p._selectedCountry = static_cast<Country>(pick(0, 3));
    p._selectedDifficulty = static_cast<Enums::DifficultyState>(pick(0, 4));
    p._undoItemCount = anyInt();
    p._cleanerItemCount = anyInt();
    p._clearLowTierItemCount = pick(-5, 100);
    p._magicStickItemCount = pick(0, 3);
    p._isShowSortAd = pick(0, 1) == 1;
    // The widest case, 2^32 - 1 shifted by 31, is still below 2^63, so the time stays
    // non-negative.
    p._lastChangedTime = pick(0, 3) == 0 ? 0 : static_cast<std::int64_t>(rng()) << pick(0, 31);
    return p;
}

inline PrevData RandomPrevData(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    PrevData d;
    const int snapshots = pick(0, static_cast<int>(RecordSerializer::kMaxSnapshots));
    for (int s = 0; s < snapshots; ++s) {
        std::vector<std::int32_t> tiles(pick(0, 1) ? 16 : pick(0, 64));
        for (auto& t : tiles) t = pick(0, 16);
        d._prevRideIndexList.push_back(std::move(tiles));
    }
    const int scores = pick(0, static_cast<int>(RecordSerializer::kMaxSnapshots));
    d._prevScoreList.assign(scores, 0);
    if (scores > 0) d._prevScoreList.back() = pick(-1000, 1000);
    return d;
}

}  // namespace tg::test
