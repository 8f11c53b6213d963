/*
 * Builds boards through InitBoard and checks a settled board from both sides. ExpectSettled first
 * gathers the blocks that the tiles hold, then compares that set with the list of blocks in use
 * and the list of pooled ones, so a disagreement between grid and lists shows up whichever side is
 * wrong.
 */
#include "support/BoardFixture.h"

#include <algorithm>
#include <set>

namespace tg::test {

PlayBoardController* BoardFixture::MakeBoard(Country country, DifficultyState difficulty) {
    Record()._selectedCountry = country;
    Record()._selectedDifficulty = difficulty;
    auto* board = GameObject::Create("PlayBoard")->AddComponent<PlayBoardController>();
    board->InitBoard(PlayBoardController::kBoardSize);
    return board;
}

void BoardFixture::ExpectSettled(const PlayBoardController* board) {
    const std::size_t n = static_cast<std::size_t>(board->_mapSize);
    // A block is either pooled or in use, so both lists together hold one block per tile: 16 on a
    // 4 x 4 board.
    EXPECT_EQ(board->GetBlockList().size() + board->GetLendBlockList().size(), n * n);
    std::set<const BlockController*> onTiles;
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const TileController* tile = board->_tileList[i][j];
            const BlockController* b = tile->GetBlock();
            if (!b) continue;
            EXPECT_TRUE(onTiles.insert(b).second) << "a block lies on two tiles";
            EXPECT_EQ(b->_tile, tile) << "tile (" << i << ", " << j << ") and its block disagree";
        }
    for (const BlockController* b : board->GetLendBlockList()) {
        EXPECT_EQ(onTiles.count(b), 1u) << "a block in use lies on no tile";
        EXPECT_GE(b->GetTier(), 1);
        EXPECT_FALSE(b->GetIsMerged());
        EXPECT_EQ(b->_targetTile, nullptr);
    }
    // The loop above went from list to tiles; equal sizes cover the other direction, a tile's
    // block that the list lacks.
    EXPECT_EQ(onTiles.size(), board->GetLendBlockList().size());
    for (const BlockController* b : board->GetBlockList()) {
        EXPECT_EQ(b->GetTier(), 0);
        EXPECT_EQ(onTiles.count(b), 0u) << "a pooled block lies on a tile";
    }
}

}  // namespace tg::test
