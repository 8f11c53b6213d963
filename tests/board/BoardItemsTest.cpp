// Undo and the board's items: what each does to the board and the snapshot list, when its
// button may be pressed, and which blocks it may target.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/PlayBoardController.h"
#include "engine/core/Scene.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "support/BoardFixture.h"

namespace tg {
namespace {

using test::Tiers;
using DifficultyState = Enums::DifficultyState;

using test::Index;

// Blocks of the given tiers on the first tiles in snapshot order, the rest empty.
Tiers Leading(const std::vector<int>& tiers) {
    // Entry k lands on tile (k / 4, k % 4), so the first four tiers fill (0, 0) to (0, 3). The
    // copy is not bounds-checked: more than 16 tiers would write past the end of `t`.
    Tiers t(16, 0);
    std::copy(tiers.begin(), tiers.end(), t.begin());
    return t;
}

class BoardItemsTest : public test::BoardFixture {
protected:
    // A game under way: `snapshots` is its list, the board shows the last one.
    PlayBoardController* Resume(const std::vector<Tiers>& snapshots,
                                Country country = Country::Egypt,
                                DifficultyState difficulty = DifficultyState::Normal) {
        // The list has to be in place before RegenerateBoard, which restores its last entry and
        // would deal a new game from an empty list. The score list gets one zero per snapshot
        // because both lists are expected to keep the same length.
        Prev()._prevRideIndexList.assign(snapshots.begin(), snapshots.end());
        Prev()._prevScoreList.assign(snapshots.size(), 0);
        PlayBoardController* board = MakeBoard(country, difficulty);
        board->RegenerateBoard();
        return board;
    }
    // One swipe with its spawn, as the driver plays it; false when it changed nothing.
    static bool Swipe(PlayBoardController* board, Direction dir) {
        // MoveTileDirection only slides and merges; the new block and the snapshot come with
        // Respawn. A blocked swipe returns before that step, so it adds neither. The count is
        // cleared so that the next call's zero test cannot see a number left by this swipe.
        board->MoveTileDirection(dir);
        if (board->GetMoveCount() == 0) return false;
        board->SetMoveCount(0);
        board->Respawn(1);
        return true;
    }
    static Tiers Snapshot(std::size_t k) {
        // `at` throws for an index past the end, so a snapshot that was not stored fails the test
        // instead of reading foreign memory.
        const auto& s = GameData::_prevData->_prevRideIndexList.at(k);
        return Tiers(s.begin(), s.end());
    }
};

// --- Undo
// ------------------------------------------------------------------------------------------

TEST_F(BoardItemsTest, UndoGoesBackAtMostTwentyFourMovesThroughTheKeptSnapshots) {
    PlayBoardController* board = MakeBoard();
    board->RegenerateBoard();
    EXPECT_FALSE(board->CheckPossibleUndoItem()) << "a fresh game has nothing to undo";
    int moves = 0;
    // Directions cycle through the values 0 to 3, and only swipes that changed the board count
    // towards the 30. The limit of 400 tries ends the loop if the board gets stuck; the assertion
    // below then reports it.
    for (int k = 0; moves < 30 && k < 400; ++k)
        if (Swipe(board, static_cast<Direction>(k % 4))) ++moves;
    ASSERT_EQ(moves, 30);
    ASSERT_EQ(board->GetPrevStateCount(), 25);
    // A copy, because each undo shortens the live list. The deal and 30 moves make 31 boards, of
    // which the last 25 remain: kept[24] is the board shown now and kept[0] the one after the
    // sixth move.
    const std::vector<std::vector<int>> kept = Prev()._prevRideIndexList;

    // Undo number n drops the newest entry and shows kept[24 - n]. The first shows kept[23], and
    // the 24th shows kept[0] with one snapshot left.
    for (int undo = 1; undo <= 24; ++undo) {
        ASSERT_TRUE(board->CheckPossibleUndoItem()) << "undo " << undo;
        board->UndoPlayBoard();
        EXPECT_EQ(board->GetPrevStateCount(), 25 - undo);
        EXPECT_EQ(Read(board), Tiers(kept[static_cast<std::size_t>(24 - undo)].begin(),
                                     kept[static_cast<std::size_t>(24 - undo)].end()));
        EXPECT_EQ(Prev()._prevScoreList.size(), Prev()._prevRideIndexList.size());
        ExpectSettled(board);
    }
    EXPECT_FALSE(board->CheckPossibleUndoItem());
    const Tiers oldest = Read(board);
    // Called although the check has just said no: UndoPlayBoard must refuse by itself and keep the
    // last snapshot, which describes the board on display.
    board->UndoPlayBoard();
    EXPECT_EQ(Read(board), oldest) << "the 25th undo is refused";
    EXPECT_EQ(board->GetPrevStateCount(), 1);
}

TEST_F(BoardItemsTest, UndoAfterAMergeBringsBothBlocksBackAndTakesTheSpawnAway) {
    const Tiers before = Leading({0, 0, 0, 0, 2, 0, 0, 0, 2});  // tiles (1, 0) and (2, 0)
    PlayBoardController* board = Resume({before});
    // Starting from found tier 2 makes the merge into tier 3 a new find, so the later check can
    // tell that undo does not take it back.
    Record()._countryFoundTier[0] = 2;
    ASSERT_TRUE(Swipe(board, Direction::Left));
    ASSERT_EQ(Read(board)[Index(0, 0)], 3);
    ASSERT_TRUE(board->CheckPossibleUndoItem());
    const int undoStock = Record()._undoItemCount;

    // The list now holds `before` and the board after the spawn. Undo drops the second and
    // rebuilds the first, which removes the spawned block and splits the tier 3 at (0, 0) into the
    // two tier 2 blocks again.
    board->UndoPlayBoard();
    EXPECT_EQ(Read(board), before);
    EXPECT_EQ(board->GetPrevStateCount(), 1);
    EXPECT_FALSE(board->CheckPossibleUndoItem());
    // Only the board goes back: the found tier and the stock stay.
    EXPECT_EQ(Record()._countryFoundTier[0], 3);
    EXPECT_EQ(Record()._undoItemCount, undoStock);
    ExpectSettled(board);
}

TEST_F(BoardItemsTest, UndoWhileASwipeSettlesStillLeavesASoundBoard) {
    PlayBoardController* board = Resume({Leading({1}), Leading({1, 1, 1, 1})});
    board->MoveTileDirection(Direction::Upper);  // (0, 0)..(0, 3): two merges, nothing spawned
    ASSERT_GT(board->GetMoveCount(), 0);
    // Respawn has not run, so the swipe is in no snapshot and the list still ends with the four
    // tier 1 blocks. Undo drops that entry and shows the one before it, discarding the unsaved
    // merges as well.
    board->UndoPlayBoard();
    EXPECT_EQ(Read(board), Leading({1}));
    board->Respawn(1);  // the spawn step of the swipe still comes
    ExpectSettled(board);
}

// --- Button tests
// ----------------------------------------------------------------------------------

TEST_F(BoardItemsTest, ButtonTestsFollowTheBoard) {
    // Undo needs a second snapshot. The hammer needs more than one block, and the broom needs both
    // a tier 1 or 2 to sweep and a higher block that stays: {1, 2, 2, 1} fails on the second
    // condition, {3, 4, 7} on the first.
    struct Case {
        const char* name;
        std::vector<Tiers> snapshots;
        bool undo, cleaner, clearLowTier;
    } cases[] = {
        {"a fresh deal", {Leading({1, 1})}, false, true, false},
        {"after one move", {Leading({1, 1}), Leading({2, 1})}, true, true, false},
        {"a single block", {Leading({4})}, false, false, false},
        {"only tiers 1 and 2", {Leading({1, 2, 2, 1})}, false, true, false},
        {"a tier 3 beside a tier 1", {Leading({3, 1})}, false, true, true},
        {"a tier 2 beside a tier 5", {Leading({2, 5})}, false, true, true},
        {"nothing low to sweep", {Leading({3, 4, 7})}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("Test");
        PlayBoardController* board = Resume(c.snapshots);
        EXPECT_EQ(board->CheckPossibleUndoItem(), c.undo);
        EXPECT_EQ(board->CheckPossibleCleanerItem(), c.cleaner);
        EXPECT_EQ(board->CheckPossibleClearLowTierItem(), c.clearLowTier);
        // This button may be pressed in all seven cases; whether a particular block can be raised
        // is a separate question, answered by IsTierUpTarget.
        EXPECT_TRUE(board->CheckPossibleTierUpItem());
    }
}

// --- The broom
// -------------------------------------------------------------------------------------

TEST_F(BoardItemsTest, TheBroomLeavesExactlyTheBlocksAboveTierTwoAndKeepsASnapshot) {
    const Tiers before = Leading({1, 3, 2, 0, 5, 1, 2, 4, 0, 1});
    PlayBoardController* board = Resume({before});
    board->ClearTier1_Tier2();
    // What remains is tier 3 at (0, 1), 5 at (1, 0) and 4 at (1, 3), each on its old tile: the
    // broom neither slides blocks into the gaps nor spawns a new one.
    Tiers expected = before;
    for (int& t : expected)
        if (t == 1 || t == 2) t = 0;
    EXPECT_EQ(Read(board), expected);
    // The broom stores the swept board itself, so the caller must not save it a second time.
    EXPECT_EQ(board->GetPrevStateCount(), 2);
    EXPECT_EQ(Snapshot(1), expected);
    EXPECT_FALSE(board->CheckPossibleClearLowTierItem());
    ExpectSettled(board);
}

// --- The hammer's removal
// --------------------------------------------------------------------------

TEST_F(BoardItemsTest, DestroyBlockReturnsTheBlockAndEmptiesItsTile) {
    PlayBoardController* board = Resume({Leading({3, 1})});
    // The second block on the board matters, since removing the last one is refused. The pointer
    // stays usable after the removal because the block goes back to the pool and is not destroyed.
    BlockController* block = board->GetTile(0, 0)->GetBlock();
    board->DestroyBlock(block);
    EXPECT_EQ(board->GetTile(0, 0)->GetBlock(), nullptr);
    EXPECT_EQ(block->GetTier(), 0);
    EXPECT_EQ(board->GetBlockList().back(), block);
    EXPECT_EQ(board->GetPrevStateCount(), 1) << "the caller saves the snapshot";
    ExpectSettled(board);
}

// --- Targets and their highlight
// -------------------------------------------------------------------

TEST_F(BoardItemsTest, TheMagicStickNeverRaisesAboveTheFoundTierNorToTheLandmark) {
    // A block is a target when tier + 1 is at most the found tier and also below the landmark.
    // With found tier 8 and landmark 8, tier 7 passes the first condition but fails the second; at
    // Master, 11 may become 12 but 12 may not become 13.
    struct Case {
        DifficultyState difficulty;  // Egypt: landmarks 8, 11, 13
        int foundTier;
        int tier;
        bool target;
    } cases[] = {
        {DifficultyState::Normal, 7, 7, false},  // would reach the landmark
        {DifficultyState::Normal, 7, 6, true},
        {DifficultyState::Normal, 8, 7, false},  // a landmark found before still cannot be made
        {DifficultyState::Normal, 5, 5, false},  // would find a new building
        {DifficultyState::Normal, 5, 6, false},
        {DifficultyState::Normal, 5, 4, true},
        {DifficultyState::Normal, 5, 1, true},
        {DifficultyState::Master, 13, 11, true},
        {DifficultyState::Master, 13, 12, false},
        {DifficultyState::Normal, 0, 1, false},  // nothing found yet in the country
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "found " << c.foundTier << ", tier " << c.tier);
        SceneManager::LoadScene("Test");
        Record()._countryFoundTier[0] = c.foundTier;
        PlayBoardController* board = Resume({Leading({c.tier})}, Country::Egypt, c.difficulty);
        const BlockController* block = board->GetTile(0, 0)->GetBlock();
        EXPECT_EQ(board->IsTierUpTarget(block), c.target);
        // The hammer has no tier limit, so each block in the table is a valid target for it.
        EXPECT_TRUE(board->IsCleanerTarget(block));
    }
}

TEST_F(BoardItemsTest, TheHighlightTintsWhatCannotBeTargetedAndSetOffModeUndoesIt) {
    Record()._countryFoundTier[0] = 7;
    PlayBoardController* board = Resume({Leading({7, 6, 1, 0, 8})});
    // Both lambdas dereference the block without a null test, so k must name an occupied tile.
    // Index 3 is empty here, which is why the loops below use 0, 1, 2 and 4.
    auto colour = [board](int k) {
        return board->GetTile(k / 4, k % 4)->GetBlock()->GetBlockColor();
    };
    auto origin = [board](int k) {
        return board->GetTile(k / 4, k % 4)->GetBlock()->GetOriginColor();
    };

    board->SetOnPlusItemBoard();
    EXPECT_EQ(colour(0), Constants::_tileDisabledColor) << "tier 7 would be the landmark's 8";
    EXPECT_EQ(colour(1), origin(1));
    EXPECT_EQ(colour(2), origin(2));
    EXPECT_EQ(colour(4), Constants::_tileDisabledColor) << "the landmark itself";
    for (const BlockController* pooled : board->GetBlockList())
        EXPECT_EQ(pooled->GetBlockColor(), pooled->GetOriginColor())
            << "pooled blocks stay as they are";

    // The tint has to be gone before the hammer's mode is tried, or its check could not tell a new
    // tint from one left over.
    board->SetOffMode();
    for (int k : {0, 1, 2, 4}) EXPECT_EQ(colour(k), origin(k));

    board->SetOnCleanerItemBoard();
    for (int k : {0, 1, 2, 4}) EXPECT_EQ(colour(k), origin(k)) << "the hammer takes any block";
}

TEST_F(BoardItemsTest, WithFoundTierFiveEveryBlockFromFiveUpIsTinted) {
    Record()._countryFoundTier[0] = 5;
    PlayBoardController* board = Resume({Leading({4, 5, 6, 3})});
    board->SetOnPlusItemBoard();
    // With found tier 5, blocks 4 and 3 can become 5 and 4, while 5 and 6 would become 6 and 7,
    // which have not been found.
    const std::vector<bool> tinted = {false, true, true, false};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(
            board->GetTile(0, k)->GetBlock()->GetBlockColor() == Constants::_tileDisabledColor,
            tinted[static_cast<std::size_t>(k)])
            << "tier " << Read(board)[static_cast<std::size_t>(k)];
}

TEST_F(BoardItemsTest, NoItemOperationEmptiesTheBoard) {
    struct Case {
        const char* name;
        Tiers board;
        bool hammer;  // else the broom
    } cases[] = {
        {"the broom with only tiers 1 and 2", Leading({1, 2, 1}), false},
        {"the broom with nothing to sweep", Leading({3, 4}), false},
        {"the hammer on the last block", Leading({6}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("Test");
        // Begins each case with a default PrevData, so nothing saved for the previous board
        // carries over.
        Prev() = PrevData{};
        PlayBoardController* board = Resume({c.board});
        const bool done = c.hammer ? board->DestroyBlock(board->GetTile(0, 0)->GetBlock())
                                   : board->ClearTier1_Tier2();
        // A refused item reports false, and the snapshot count must stay at 1; an extra entry
        // would offer an undo that changes nothing.
        EXPECT_FALSE(done);
        EXPECT_EQ(Read(board), c.board);
        EXPECT_EQ(board->GetPrevStateCount(), 1);
    }
}

}  // namespace
}  // namespace tg
