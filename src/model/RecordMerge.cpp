/*
 * Copies the newer record whole, then overwrites its two country lists with an entry-by-entry
 * maximum; the containment test runs that same merge and looks for a difference.
 */
#include "model/RecordMerge.h"

#include <algorithm>

namespace tg {

namespace {

// Each entry the higher of the two lists' entries at its place.
template <class T>
std::vector<T> Higher(const std::vector<T>& a, const std::vector<T>& b) {
    // Starting from the longer list keeps its tail, so only the shared places are compared: {1, 5}
    // and {3, 2, 4} give {3, 5, 4}.
    std::vector<T> out = a.size() >= b.size() ? a : b;
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) out[i] = std::max(a[i], b[i]);
    return out;
}

}  // namespace

PlayerStatistics MergeRecords(const PlayerStatistics& kept, const PlayerStatistics& incoming) {
    const bool incomingIsNewer = incoming._lastChangedTime >= kept._lastChangedTime;
    PlayerStatistics merged = incomingIsNewer ? incoming : kept;
    merged._countryDifficulty = Higher(kept._countryDifficulty, incoming._countryDifficulty);
    merged._countryFoundTier = Higher(kept._countryFoundTier, incoming._countryFoundTier);
    merged._lastChangedTime = std::max(kept._lastChangedTime, incoming._lastChangedTime);
    return merged;
}

bool HoldsProgressOf(const PlayerStatistics& record, const PlayerStatistics& other) {
    // Only the two lists are compared, so which copy is newer does not affect the answer.
    const PlayerStatistics joined = MergeRecords(other, record);
    return joined._countryDifficulty == record._countryDifficulty &&
           joined._countryFoundTier == record._countryFoundTier;
}

}  // namespace tg
