#pragma once
// PrevData: the snapshots of the game in progress, oldest first. Each snapshot is the tier on
// every tile (0 when empty); an empty list means no game is in progress.
#include <cstdint>
#include <vector>

namespace tg {

struct PrevData {
    std::vector<std::vector<std::int32_t>> _prevRideIndexList;
    // One entry per snapshot (the board's score, always 0).
    std::vector<std::int32_t> _prevScoreList;

    bool operator==(const PrevData&) const = default;
};

}  // namespace tg
