/*
 * Packs the snapshots into a PrevData, serialises it with GameData and writes the bytes as Base64,
 * so that they fit on one script line.
 */
#include "support/StoredGamePref.h"

#include <gtest/gtest.h>

#include "model/Base64.h"
#include "model/GameData.h"

namespace tg::test {

std::string StoredGamePref(const std::vector<Tiers>& snapshots) {
    PrevData prev;
    for (const Tiers& tiers : snapshots)
        prev._prevRideIndexList.emplace_back(tiers.begin(), tiers.end());
    prev._prevScoreList.assign(snapshots.size(), 0);
    const auto bytes = GameData::ObjectToByteArray(prev);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    // After a failed encoding the line carries no data.
    return "pref string PrevData " + (bytes.ok() ? Base64::Encode(bytes.value()) : "") + "\n";
}

}  // namespace tg::test
