#pragma once
// BoardFixture: a headless engine with a fresh player record, an empty snapshot list and the
// landmark table, and helpers to build a board, lay out tiers and read them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/PlayBoardController.h"
#include "model/Enums.h"
#include "model/GameData.h"
#include "support/EngineFixture.h"

namespace tg::test {

// A board's tiers in snapshot order: entry i * n + j is tile (i, j), 0 when empty.
using Tiers = std::vector<int>;

class BoardFixture : public EngineFixture {
protected:
    using DifficultyState = Enums::DifficultyState;

    void SetUp() override;
    void TearDown() override;

    PlayerStatistics& Record() { return *GameData::_playerStat; }
    PrevData& Prev() { return *GameData::_prevData; }

    // A built, empty 4 x 4 board for the selection.
    PlayBoardController* MakeBoard(Country country = Country::Egypt,
                                   DifficultyState difficulty = DifficultyState::Normal);
    // Replaces whatever is on the board by `tiers`, placed at once (the snapshot list is
    // left as it was).
    static void Lay(PlayBoardController* board, const Tiers& tiers);
    static Tiers Read(const PlayBoardController* board);
    // What every board between swipes must satisfy; a failure names the broken rule.
    static void ExpectSettled(const PlayBoardController* board);
};

}  // namespace tg::test
