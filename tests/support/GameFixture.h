#pragma once
// GameFixture: the headless engine with the game's state fresh for one test. The landmark
// table is filled, the player record is a new player's and the snapshot list is empty; at the
// end every game-side static a test may set goes back to how a new run finds it, so no test
// leaves anything behind for the next one in the same process. Helpers lay out and read a
// board and read the record back from the store.
#include <gtest/gtest.h>

#include "model/GameData.h"
#include "support/EngineFixture.h"
#include "support/Tiers.h"

namespace tg {
class PlayBoardController;
}

namespace tg::test {

class GameFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The live record and snapshot list.
    static PlayerStatistics& Record() { return *GameData::_playerStat; }
    static PrevData& Prev() { return *GameData::_prevData; }
    // The landmark table, a new player's record (loaded from the store, empty at the start)
    // and an empty snapshot list, as a first start has them.
    static void ResetRecord();
    // Nothing loaded: the record and the snapshot list as a new run finds them before it
    // reads the store.
    static void ForgetLoaded();
    // Every game-side static back to how a new run finds it.
    static void ResetGameStatics();

    // A stored game of one snapshot, resumed at the next scene start.
    static void StoreGame(const Tiers& tiers);
    // Replaces whatever is on the board by `tiers`, placed at once (the snapshot list is
    // left as it was).
    static void Lay(PlayBoardController* board, const Tiers& tiers);
    static Tiers Read(const PlayBoardController* board);
    // The record as it is stored (what a restart would load); the live one is kept.
    static PlayerStatistics Stored();
};

}  // namespace tg::test
