/*
 * Exercises the play board from building its tiles and block pool through dealing, resuming,
 * swiping, spawning, saving and sorting. A typical test builds a board, fills it with Lay or
 * RegenerateBoard, acts, and compares the tiers read back, with ExpectSettled checking the general
 * rules. A swipe has two steps which the tests call in order: MoveTileDirection changes the model
 * at once, then Respawn puts consumed blocks away, adds a block and stores a snapshot. The player
 * record, the snapshot list and the random generator are global, so tests that depend on them set
 * them before the board acts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/PlayBoardController.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "model/GameData.h"
#include "support/BoardFixture.h"

namespace tg {
namespace {

using test::Tiers;
using DifficultyState = Enums::DifficultyState;

// The snapshot test indexes this with k % 4, so it must keep four entries.
constexpr Direction kDirections[] = {Direction::Upper, Direction::Left, Direction::Right,
                                     Direction::Lower};

// Tile of position p (0 farthest from the edge, 3 at the edge) of line `line` in a swipe `dir`.
std::pair<int, int> LineTile(Direction dir, int line, int p) {
    switch (dir) {
        case Direction::Upper:
            return {line, p};
        case Direction::Lower:
            return {line, 3 - p};
        case Direction::Right:
            return {p, line};
        case Direction::Left:
            return {3 - p, line};
        case Direction::None:
            break;
    }
    return {-1, -1};
}

// Full-board layouts written as rows from the top (j = 3) down, columns i = 0..3.
Tiers FromRows(const std::vector<std::vector<int>>& topDown) {
    // Turns the picture as seen on screen into snapshot order: topDown[0][1] is tile (1, 3) and
    // goes to index 1 * 4 + 3 = 7. Four rows of four are required, as neither size is checked.
    Tiers t(16, 0);
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 4; ++i) t[static_cast<std::size_t>(i * 4 + (3 - r))] = topDown[r][i];
    return t;
}

class PlayBoardTest : public test::BoardFixture {};

// --- Building ----------------------------------------------------------------------------------

TEST_F(PlayBoardTest, TilesAreNamedPlacedAndLinkedToTheirNeighbours) {
    PlayBoardController* board = MakeBoard();
    ASSERT_EQ(board->_tileList.size(), 4u);
    // Tiles are one unit apart and centred on the anchor, so index 0 sits at -1.5 and index 3 at
    // 1.5; i runs along x and j along z.
    const float coords[] = {-1.5f, -0.5f, 0.5f, 1.5f};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(board->_tileList[i].size(), 4u);
        for (int j = 0; j < 4; ++j) {
            TileController* t = board->GetTile(i, j);
            EXPECT_EQ(t->gameObject()->name(),
                      "Tile_" + std::to_string(i) + "_" + std::to_string(j));
            EXPECT_EQ(t->transform()->parent(), board->_tileAnchor);
            EXPECT_EQ(t->transform()->localPosition(), Vec3(coords[i], 0.0f, coords[j]));
            EXPECT_TRUE(t->gameObject()->CompareTag("TileTag"));
            // On the border the right-hand side asks for a tile outside the board, such as (0, 4)
            // or (-1, 0). These four checks therefore also rely on GetTile accepting such indices
            // and giving the same answer as a missing neighbour.
            EXPECT_EQ(t->GetNearbyTile(Direction::Upper), board->GetTile(i, j + 1));
            EXPECT_EQ(t->GetNearbyTile(Direction::Left), board->GetTile(i - 1, j));
            EXPECT_EQ(t->GetNearbyTile(Direction::Right), board->GetTile(i + 1, j));
            EXPECT_EQ(t->GetNearbyTile(Direction::Lower), board->GetTile(i, j - 1));
            EXPECT_EQ(t->GetBlock(), nullptr);
        }
    }
}

TEST_F(PlayBoardTest, AllBlocksStartPooledAndOutOfSight) {
    PlayBoardController* board = MakeBoard(Country::China, DifficultyState::Expert);
    // One block per tile: a full board uses up the pool exactly.
    ASSERT_EQ(board->GetBlockList().size(), 16u);
    EXPECT_TRUE(board->GetLendBlockList().empty());
    EXPECT_EQ(board->GetCurrentMaxTier(), 0);
    for (const BlockController* b : board->GetBlockList()) {
        EXPECT_EQ(b->transform()->localPosition(), Vec3(20, 0, 0));
        EXPECT_EQ(b->transform()->parent(), board->_tileAnchor);
        // -1 belongs to a block that has shown nothing so far. One that was rented and turned in
        // shows 0 instead, so the two states can be told apart.
        EXPECT_EQ(b->GetShownTier(), -1);
        EXPECT_EQ(b->_tierAnchor.size(), 16u) << "China's blocks reach its Master landmark";
    }
}

TEST_F(PlayBoardTest, ASelectionWithoutABoardIsLoggedAndBuildsNothing) {
    // Covers the enumerators that stand for no playable choice and a number outside the enum. Each
    // log text is different, so a message left by an earlier case cannot satisfy a later one.
    struct Case {
        Country country;
        DifficultyState difficulty;
        const char* log;
    } cases[] = {
        {Country::None, DifficultyState::Normal, "country 3 is not playable"},
        {static_cast<Country>(9), DifficultyState::Normal, "country 9 is not playable"},
        {Country::USA, DifficultyState::None, "difficulty 0 is not a difficulty"},
        {Country::USA, DifficultyState::AllClear, "difficulty 4 is not a difficulty"},
    };
    for (const Case& c : cases) {
        PlayBoardController* board = MakeBoard(c.country, c.difficulty);
        EXPECT_TRUE(board->_tileList.empty());
        EXPECT_TRUE(board->GetBlockList().empty());
        EXPECT_TRUE(Debug::RecentContains(c.log)) << c.log;
        // The board object exists but has no tiles or blocks. Dealing and swiping on it must do
        // nothing: a deal that went ahead would leave a snapshot, and the count has to stay 0.
        board->RegenerateBoard();
        board->MoveTileDirection(Direction::Upper);
        EXPECT_EQ(board->GetMoveCount(), 0);
        EXPECT_EQ(board->GetPrevStateCount(), 0);
    }
}

TEST_F(PlayBoardTest, TheLiveBoardIsRegisteredUntilDestroyed) {
    PlayBoardController* board = MakeBoard();
    EXPECT_EQ(PlayBoardController::_instance, board);
    Destroy(board->gameObject());
    // Destroy is given a frame to take effect before the static pointer is read.
    Frames(1);
    EXPECT_EQ(PlayBoardController::_instance, nullptr);
}

// --- Dealing and resuming ----------------------------------------------------------------------

TEST_F(PlayBoardTest, AFreshGameDealsTwoTierOneBlocksAndOneSnapshot) {
    for (int seed = 0; seed < 20; ++seed) {
        Random::InitState(static_cast<std::uint64_t>(seed));
        // Without an empty list the second round would resume the game saved by the first instead
        // of dealing a new one.
        GameData::_prevData = PrevData{};
        PlayBoardController* board = MakeBoard();
        board->RegenerateBoard();
        const Tiers tiers = Read(board);
        EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 1), 2) << "seed " << seed;
        // Two ones and fourteen zeros account for all 16 tiles, so no other tier can have been
        // dealt.
        EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 0), 14) << "seed " << seed;
        ASSERT_EQ(Prev()._prevRideIndexList.size(), 1u);
        EXPECT_EQ(Prev()._prevRideIndexList[0],
                  std::vector<std::int32_t>(tiers.begin(), tiers.end()));
        EXPECT_EQ(Prev()._prevScoreList, std::vector<std::int32_t>{0});
        ExpectSettled(board);
        Destroy(board->gameObject());
        Frames(1);
    }
}

TEST_F(PlayBoardTest, TheSameSeedDealsTheSameGame) {
    Tiers first;
    for (int run = 0; run < 2; ++run) {
        // Both the deal and the spawn draw random numbers, so the seed is set again before each
        // run; the list is emptied too, or the second run would resume the first.
        Random::InitState(77);
        GameData::_prevData = PrevData{};
        PlayBoardController* board = MakeBoard();
        board->RegenerateBoard();
        board->MoveTileDirection(Direction::Left);
        // The same deal makes both runs take the same branch here, so a blocked swipe does not
        // upset the comparison.
        if (board->GetMoveCount() > 0) board->Respawn(2);
        if (run == 0)
            first = Read(board);
        else
            EXPECT_EQ(Read(board), first);
        Destroy(board->gameObject());
        Frames(1);
    }
}

TEST_F(PlayBoardTest, AStoredGameResumesItsLastSnapshotWithoutChangingTheList) {
    const Tiers older = FromRows({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}});
    const Tiers last = FromRows({{8, 0, 0, 2}, {0, 3, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 5}});
    Prev()._prevRideIndexList = {{older.begin(), older.end()}, {last.begin(), last.end()}};
    Prev()._prevScoreList = {0, 0};
    // Prev() refers to the live object, so the comparison after the resume needs a copy taken now.
    const PrevData stored = Prev();
    PlayBoardController* board = MakeBoard();
    board->RegenerateBoard();
    EXPECT_EQ(Read(board), last);
    EXPECT_EQ(Prev(), stored);
    EXPECT_EQ(board->GetCurrentMaxTier(), 8);
    ExpectSettled(board);
    // The blocks stand on their tiles and show their buildings at once.
    for (const BlockController* b : board->GetLendBlockList()) {
        EXPECT_EQ(b->GetShownTier(), b->GetTier());
        EXPECT_EQ(b->transform()->localPosition(),
                  b->_tile->transform()->localPosition() + Vec3(0, 0.2f, 0));
    }
}

TEST_F(PlayBoardTest, RegenerateEmptiesTheBoardFirst) {
    PlayBoardController* board = MakeBoard();
    Lay(board, FromRows({{4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}, {4, 4, 4, 4}}));
    // Lay does not touch the snapshot list, so it is still empty here and RegenerateBoard deals
    // instead of resuming.
    board->RegenerateBoard();  // empty list: a new deal
    const Tiers tiers = Read(board);
    EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 1), 2);
    EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 0), 14);
    ExpectSettled(board);
    // The full board had all 16 blocks in use, so each one now in the pool has been turned in and
    // must show 0, not the -1 of an unused block.
    for (const BlockController* b : board->GetBlockList()) {
        EXPECT_EQ(b->GetShownTier(), 0);
        EXPECT_EQ(b->transform()->localPosition(), Vec3(20, 0, 0));
    }
}

TEST_F(PlayBoardTest, ADamagedSnapshotIsRestoredAsFarAsItMakesSenseAndKept) {
    // A tier the board cannot show becomes an empty tile and is logged with its index. Three
    // entries are filled up with empty tiles, and of forty only the first 16 are used.
    struct Case {
        std::vector<std::int32_t> snapshot;
        Tiers expected;
        const char* log;
    } cases[] = {
        {{1, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         "holds tier 99 at tile 3"},
        {{-4, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "holds tier -4 at tile 0"},
        {{2, 2, 2}, {2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "a snapshot of 3 tiles"},
        {std::vector<std::int32_t>(40, 1), Tiers(16, 1), "a snapshot of 40 tiles"},
    };
    PlayBoardController* board = MakeBoard();
    for (const Case& c : cases) {
        Debug::ClearRecent();
        Prev()._prevRideIndexList = {c.snapshot};
        Prev()._prevScoreList = {0};
        board->RegenerateBoard();
        EXPECT_EQ(Read(board), c.expected) << c.log;
        EXPECT_TRUE(Debug::RecentContains(c.log)) << c.log;
        // Some blocks could be shown, so the stored entry stays as it was, damage included, and is
        // not replaced by the repaired board.
        EXPECT_EQ(Prev()._prevRideIndexList, std::vector<std::vector<std::int32_t>>{c.snapshot});
        ExpectSettled(board);
    }
}

// --- Swipes ------------------------------------------------------------------------------------

TEST_F(PlayBoardTest, LinesSlideAndMergeOncePerBlockInEveryDirection) {
    // Lines listed in the direction of the swipe: the last entry is at the edge. Egypt at
    // Normal: the landmark tier is 8.
    struct Case {
        // Merging starts at the edge. In {1, 1, 1, 0} the two blocks nearest the edge become a 2
        // and the third stays single, giving {0, 0, 1, 2}. In {1, 1, 2, 0} the new 2 stops beside
        // the old 2, since a merged block does not merge again in the same swipe. {8, 8, 0, 0}
        // slides but stays two blocks because 8 is the landmark.
        std::vector<int> line, expected;
    } cases[] = {
        {{2, 2, 2, 2}, {0, 0, 3, 3}}, {{1, 1, 2, 0}, {0, 0, 2, 2}}, {{1, 1, 1, 0}, {0, 0, 1, 2}},
        {{1, 0, 1, 1}, {0, 0, 1, 2}}, {{0, 3, 0, 3}, {0, 0, 0, 4}}, {{2, 1, 1, 0}, {0, 0, 2, 2}},
        {{4, 0, 0, 0}, {0, 0, 0, 4}}, {{7, 7, 6, 6}, {0, 0, 8, 7}}, {{8, 8, 0, 0}, {0, 0, 8, 8}},
        {{9, 9, 8, 8}, {9, 9, 8, 8}}, {{1, 2, 1, 2}, {1, 2, 1, 2}}, {{0, 0, 0, 5}, {0, 0, 0, 5}},
    };
    PlayBoardController* board = MakeBoard();
    for (Direction dir : kDirections) {
        for (const Case& c : cases) {
            // An outer and an inner line, one at a time. The rest of the board is empty, so the
            // move count reflects this line alone.
            for (int line : {0, 2}) {
                Tiers tiers(16, 0);
                for (int p = 0; p < 4; ++p) {
                    auto [i, j] = LineTile(dir, line, p);
                    tiers[static_cast<std::size_t>(i * 4 + j)] =
                        c.line[static_cast<std::size_t>(p)];
                }
                Lay(board, tiers);
                // The board is reused for each case, so a count left from the last swipe must not
                // pass for movement in this one.
                board->SetMoveCount(0);
                board->MoveTileDirection(dir);
                std::vector<int> got;
                for (int p = 0; p < 4; ++p) {
                    auto [i, j] = LineTile(dir, line, p);
                    const BlockController* b = board->GetTile(i, j)->GetBlock();
                    got.push_back(b ? b->GetTier() : 0);
                }
                const std::string what = std::string(DirectionName(dir)) + " line " +
                                         std::to_string(line) + " from " +
                                         testing::PrintToString(c.line);
                EXPECT_EQ(got, c.expected) << what;
                // A line that ends as it began, such as {1, 2, 1, 2}, must count no move, because
                // a zero count is what makes a swipe skip its spawn.
                EXPECT_EQ(board->GetMoveCount() > 0, c.line != c.expected) << what;
            }
        }
    }
}

TEST_F(PlayBoardTest, LandmarkBlocksNeverMergeAndGiveNoMove) {
    // USA at Expert: landmark 12. A full board whose only equal neighbours are landmarks.
    PlayBoardController* board = MakeBoard(Country::USA, DifficultyState::Expert);
    // The 12 at (0, 3) has an equal neighbour in its row and another in its column, so each of the
    // four swipes would find a merge if landmarks could merge. No tile is free, so nothing can
    // slide either.
    const Tiers full = FromRows({{12, 12, 1, 2}, {12, 3, 4, 5}, {6, 7, 8, 9}, {10, 11, 10, 11}});
    Lay(board, full);
    for (Direction dir : kDirections) {
        board->MoveTileDirection(dir);
        EXPECT_EQ(board->GetMoveCount(), 0) << DirectionName(dir);
        EXPECT_EQ(Read(board), full);
        EXPECT_FALSE(board->CheckMovable(dir)) << DirectionName(dir);
    }
}

TEST_F(PlayBoardTest, ASwipeIntoTheWallLeavesNoTraceAndNoSnapshot) {
    PlayBoardController* board = MakeBoard();
    // The blocks are already packed against the top and no column has equal neighbours, so an
    // upward swipe can neither slide nor merge.
    const Tiers atTop = FromRows({{1, 2, 0, 3}, {2, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    Lay(board, atTop);
    // Stores one snapshot first, so the count of 1 after the swipe shows that a blocked move adds
    // none.
    board->SaveCurrentBlockState();
    board->MoveTileDirection(Direction::Upper);
    EXPECT_EQ(board->GetMoveCount(), 0);
    EXPECT_EQ(Read(board), atTop);
    EXPECT_EQ(board->GetPrevStateCount(), 1);
    EXPECT_FALSE(board->_isMoveSound);
    ExpectSettled(board);
}

TEST_F(PlayBoardTest, AMergedBlockShowsItsTierWhenItLandsAndTheConsumedOneUntilTheSpawn) {
    PlayBoardController* board = MakeBoard();
    Lay(board, FromRows({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {3, 3, 0, 0}}));
    // Both pointers are taken before the swipe, because afterwards tile (1, 0) is empty and tile
    // (0, 0) holds the other block.
    BlockController* resting = board->GetTile(0, 0)->GetBlock();
    BlockController* moving = board->GetTile(1, 0)->GetBlock();
    board->MoveTileDirection(Direction::Left);

    // The model is complete at once: the moving block took the resting one's tile as tier 4.
    EXPECT_EQ(board->GetTile(0, 0)->GetBlock(), moving);
    EXPECT_EQ(board->GetTile(1, 0)->GetBlock(), nullptr);
    EXPECT_EQ(moving->GetTier(), 4);
    EXPECT_TRUE(moving->GetIsMerged());
    EXPECT_EQ(moving->_targetTile, board->GetTile(0, 0));
    EXPECT_EQ(resting->GetTier(), 0);
    // No time has passed since the swipe, so the pictures lag behind the model: `moving` is
    // already tier 4 and `resting` tier 0, yet both still show 3.
    EXPECT_EQ(moving->GetShownTier(), 3);
    EXPECT_EQ(resting->GetShownTier(), 3);

    // Long enough for the slide to end, when the moving block takes its new picture and stands 0.2
    // above tile (0, 0).
    RunFor(0.16);
    EXPECT_EQ(moving->GetShownTier(), 4);
    EXPECT_EQ(moving->transform()->localPosition(), Vec3(-1.5f, 0.2f, -1.5f));
    EXPECT_EQ(resting->GetShownTier(), 3) << "the consumed block stays in view until the spawn";
    EXPECT_TRUE(board->_isMoveSound);
    EXPECT_TRUE(board->_isMergeSound);

    // The spawn step also cleans up: it hides the consumed block, moves it out of sight and clears
    // both sound flags, so it must follow the swipe even when only the model matters.
    board->Respawn(1);
    EXPECT_EQ(resting->GetShownTier(), 0);
    EXPECT_EQ(resting->transform()->localPosition(), Vec3(20, 0, 0));
    EXPECT_FALSE(board->_isMoveSound);
    EXPECT_FALSE(board->_isMergeSound);
    ExpectSettled(board);
    // The merged block and the newly spawned one; the consumed block is back in the pool.
    EXPECT_EQ(board->GetLendBlockList().size(), 2u);
}

TEST_F(PlayBoardTest, AMergePopsTheBlockAndSettlesBackToFullSize) {
    PlayBoardController* board = MakeBoard();
    Lay(board, FromRows({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {2, 2, 0, 0}}));
    // The block that moves is the one that survives the merge, so this pointer follows it to tile
    // (0, 0).
    BlockController* merged = board->GetTile(1, 0)->GetBlock();
    board->MoveTileDirection(Direction::Left);
    float largest = 0.0f;
    // The pop is over before the loop ends, so the largest scale is recorded frame by frame. The
    // 30 frames have to cover the slide, the growth to 1.15 and the return to 1.
    for (int f = 0; f < 30; ++f) {
        Frames(1);
        largest = std::max(largest, merged->transform()->localScale().x);
    }
    EXPECT_FLOAT_EQ(largest, 1.15f);
    EXPECT_EQ(merged->transform()->localScale(), Vec3(1.0f));
}

TEST_F(PlayBoardTest, APlacedBlockGrowsInFromNothing) {
    PlayBoardController* board = MakeBoard();
    board->RandomConstructBlock(3);
    ASSERT_EQ(board->GetLendBlockList().size(), 1u);
    BlockController* b = board->GetLendBlockList()[0];
    // Read before any frame has run: the block is in the model already but has no size yet, and
    // reaches full size within the 0.11 seconds that follow.
    EXPECT_EQ(b->transform()->localScale(), Vec3(0.0f));
    RunFor(0.11);
    EXPECT_EQ(b->transform()->localScale(), Vec3(1.0f));
    EXPECT_EQ(b->GetShownTier(), 3);
}

// --- Found tiers -------------------------------------------------------------------------------

TEST_F(PlayBoardTest, ANewTierRaisesTheFoundTierAtOnce) {
    struct Case {
        const char* what;
        int found;
        bool byMerge;  // else by placing a block of `tier`
        int tier;      // the merge makes tier, or the block placed has it
        int expected;
    } cases[] = {
        {"merge above the found tier", 2, true, 3, 3},
        {"merge below the found tier", 5, true, 3, 5},
        {"merge at the found tier", 3, true, 3, 3},
        {"placed tier 2 with found tier 1", 1, false, 2, 2},
        {"placed tier 1 with found tier 4", 4, false, 1, 4},
    };
    PlayBoardController* board = MakeBoard(Country::USA);
    for (const Case& c : cases) {
        // Only the middle entry belongs to the USA. The nines on either side would reveal a write
        // to another country's entry, and 9 is higher than any tier made here.
        Record()._countryFoundTier = {9, c.found, 9};
        if (c.byMerge) {
            // Two blocks one tier below c.tier lie side by side in the bottom row, so the swipe to
            // the left makes exactly one block of c.tier.
            Lay(board,
                FromRows(
                    {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {c.tier - 1, c.tier - 1, 0, 0}}));
            board->MoveTileDirection(Direction::Left);
        } else {
            // An empty board leaves room for the placed block, and no earlier merge can affect the
            // result.
            Lay(board, Tiers(16, 0));
            board->RandomConstructBlock(c.tier);
        }
        // No frame runs between the action and this check, so the record must change with the
        // model and not when the animation ends.
        EXPECT_EQ(Record()._countryFoundTier, (std::vector<std::int32_t>{9, c.expected, 9}))
            << c.what;
    }
}

// --- Spawning and snapshots --------------------------------------------------------------------

TEST_F(PlayBoardTest, ThePlacementFallsOnAFreeTileDrawnInColumnOrder) {
    PlayBoardController* board = MakeBoard();
    // Free tiles in column order: (0, 3), (2, 1), (3, 0).
    Tiers tiers(16, 1);
    tiers[0 * 4 + 3] = tiers[2 * 4 + 1] = tiers[3 * 4 + 0] = 0;
    const std::pair<int, int> freeTiles[] = {{0, 3}, {2, 1}, {3, 0}};
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Lay(board, tiers);
        Random::InitState(seed);
        // Predicts the board's choice by making the same draw from the same seed, then seeding
        // again. This holds only while the placement's first draw is one Range over the number of
        // free tiles; the upper bound is exclusive, so pick is 0, 1 or 2.
        const int pick = Random::Range(0, 3);
        Random::InitState(seed);
        board->RandomConstructBlock(2);
        auto [i, j] = freeTiles[pick];
        ASSERT_NE(board->GetTile(i, j)->GetBlock(), nullptr) << "seed " << seed;
        EXPECT_EQ(board->GetTile(i, j)->GetBlock()->GetTier(), 2);
    }
}

TEST_F(PlayBoardTest, APlacementOnAFullBoardChangesNothing) {
    PlayBoardController* board = MakeBoard();
    const Tiers full = FromRows({{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}});
    Lay(board, full);
    Random::InitState(5);
    // Notes the number that seed 5 gives first, then seeds again. If the refused placement used up
    // a draw, the last check would get a later number, and a seeded game would continue
    // differently from there.
    const int next = Random::Range(0, 1000);
    Random::InitState(5);
    board->RandomConstructBlock(1);
    EXPECT_EQ(Read(board), full);
    EXPECT_TRUE(board->GetBlockList().empty());
    EXPECT_EQ(Random::Range(0, 1000), next) << "no number was drawn";
}

TEST_F(PlayBoardTest, SnapshotsKeepTheLastTwentyFiveBoards) {
    PlayBoardController* board = MakeBoard();
    board->RegenerateBoard();
    // The deal is a snapshot too, so the expected history starts with it and not with the first
    // move.
    std::vector<std::vector<std::int32_t>> seen{Prev()._prevRideIndexList[0]};
    int changed = 0;
    for (int k = 0; changed < 30 && k < 400; ++k) {
        board->MoveTileDirection(kDirections[k % 4]);
        // A blocked swipe stores nothing, so it must not be added to the expected history.
        if (board->GetMoveCount() == 0) continue;
        board->SetMoveCount(0);
        board->Respawn(1 + k % 2);
        ExpectSettled(board);
        const Tiers now = Read(board);
        seen.emplace_back(now.begin(), now.end());
        ++changed;
        // The list grows to 25 entries with the 24th move; from the 25th on, each new board pushes
        // out the oldest. The score list has to shrink along with it.
        const std::size_t expectCount = std::min<std::size_t>(seen.size(), 25);
        ASSERT_EQ(Prev()._prevRideIndexList.size(), expectCount);
        ASSERT_EQ(Prev()._prevScoreList.size(), expectCount);
        EXPECT_EQ(Prev()._prevRideIndexList.back(), seen.back());
    }
    ASSERT_EQ(changed, 30);
    EXPECT_EQ(board->GetPrevStateCount(), 25);
    // 31 boards were seen, so entries 6 to 30 must remain, in the order they were played.
    EXPECT_EQ(Prev()._prevRideIndexList,
              std::vector<std::vector<std::int32_t>>(seen.end() - 25, seen.end()));
}

TEST_F(PlayBoardTest, GoingToTheBackgroundStoresTheSnapshotList) {
    PlayBoardController* board = MakeBoard();
    board->RegenerateBoard();
    board->MoveTileDirection(Direction::Lower);
    // If the downward swipe was blocked, both dealt blocks lie in the bottom row: stacked in one
    // column they would have merged. The upward swipe is then sure to move them, so a move always
    // precedes the spawn.
    if (board->GetMoveCount() == 0) board->MoveTileDirection(Direction::Upper);
    board->Respawn(2);
    const PrevData live = Prev();
    // Playing changes the list in memory only; the pause is what writes it to the preferences.
    EXPECT_FALSE(PlayerPrefs::HasKey("PrevData"));
    App::SendApplicationPause(true);
    App::SendApplicationPause(false);
    ASSERT_TRUE(PlayerPrefs::HasKey("PrevData"));
    // The live list is dropped so that LoadPrevData has to rebuild it from the stored text;
    // otherwise the comparison could succeed without anything having been saved.
    GameData::_prevData.reset();
    GameData::LoadPrevData();
    EXPECT_EQ(Prev(), live);
}

// --- Pool --------------------------------------------------------------------------------------

TEST_F(PlayBoardTest, RentTakesThePoolsFirstAndTurnInReturnsToItsEnd) {
    PlayBoardController* board = MakeBoard();
    BlockController* first = board->GetBlockList().front();
    BlockController* rented = board->RentBlock(6);
    EXPECT_EQ(rented, first);
    EXPECT_EQ(board->GetLendBlockList(), std::vector<BlockController*>{first});
    EXPECT_EQ(rented->GetTier(), 6);
    EXPECT_EQ(rented->GetShownTier(), 6);
    // Gives the block a merge flag, a target tile and a position, so that the checks below show
    // TurnInBlock clearing each of them. Anything left over would reach whoever rents the block
    // next.
    rented->SetIsMerged(true);
    rented->_targetTile = board->GetTile(1, 1);
    rented->transform()->SetLocalPosition(Vec3(1, 1, 1));
    board->TurnInBlock(rented);
    EXPECT_EQ(board->GetBlockList().back(), rented);
    EXPECT_EQ(board->GetBlockList().size(), 16u);
    EXPECT_TRUE(board->GetLendBlockList().empty());
    EXPECT_EQ(rented->GetTier(), 0);
    EXPECT_EQ(rented->GetShownTier(), 0);
    EXPECT_FALSE(rented->GetIsMerged());
    EXPECT_EQ(rented->_targetTile, nullptr);
    EXPECT_EQ(rented->transform()->localPosition(), Vec3(20, 0, 0));
    // Returning it twice must not put it in the pool twice.
    board->TurnInBlock(rented);
    EXPECT_EQ(board->GetBlockList().size(), 16u);
}

TEST_F(PlayBoardTest, AnEmptyPoolRentsNothing) {
    PlayBoardController* board = MakeBoard();
    // Rented blocks count as in use even when they stand on no tile, so 16 rentals empty the pool.
    // The next must return null, which callers have to expect.
    for (int k = 0; k < 16; ++k) ASSERT_NE(board->RentBlock(1), nullptr);
    EXPECT_EQ(board->RentBlock(1), nullptr);
    EXPECT_TRUE(Debug::RecentContains("the pool is empty"));
}

// --- Questions ---------------------------------------------------------------------------------

TEST_F(PlayBoardTest, TheDeadEndTestLooksAlongOneAxisAtATime) {
    // Egypt at Normal (landmark 8). Vertical: Upper/Lower; horizontal: Left/Right.
    struct Case {
        // An axis is open when some tile is free or two neighbours along it are equal and below
        // the landmark. The two 3s stand one above the other and open only the columns; the two 5s
        // lie side by side and open only the rows. The pairs of 8 and 9 open neither.
        const char* what;
        std::vector<std::vector<int>> rows;
        bool vertical, horizontal;
    } cases[] = {
        {"no equal neighbours",
         {{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}},
         false,
         false},
        {"one pair in a column",
         {{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 3, 2}, {2, 1, 3, 1}},
         true,
         false},
        {"one pair in a row",
         {{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 5, 5}},
         false,
         true},
        {"one free tile", {{1, 2, 1, 2}, {2, 1, 0, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}}, true, true},
        {"landmark pairs both ways",
         {{8, 8, 1, 2}, {8, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}},
         false,
         false},
        {"a pair above the landmark still counts as none",
         {{9, 9, 1, 2}, {2, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}},
         false,
         false},
    };
    PlayBoardController* board = MakeBoard();
    for (const Case& c : cases) {
        Lay(board, FromRows(c.rows));
        // Opposite directions share one answer, since an equal pair merges whichever way the line
        // is swiped. A dead end therefore takes a false on both axes.
        EXPECT_EQ(board->CheckMovable(Direction::Upper), c.vertical) << c.what;
        EXPECT_EQ(board->CheckMovable(Direction::Lower), c.vertical) << c.what;
        EXPECT_EQ(board->CheckMovable(Direction::Left), c.horizontal) << c.what;
        EXPECT_EQ(board->CheckMovable(Direction::Right), c.horizontal) << c.what;
    }
}

TEST_F(PlayBoardTest, AColumnPairKeepsAFullBoardAliveThoughNoRowCanMove) {
    PlayBoardController* board = MakeBoard();
    // The only equal neighbours are the 3s at (2, 0) and (2, 1), so the rows are stuck while that
    // one column can still merge.
    const Tiers full = FromRows({{1, 2, 1, 2}, {2, 1, 2, 1}, {1, 2, 3, 2}, {2, 1, 3, 1}});
    Lay(board, full);
    for (Direction dir : {Direction::Left, Direction::Right}) {
        board->MoveTileDirection(dir);
        EXPECT_EQ(board->GetMoveCount(), 0);
    }
    // One direction from each axis is enough to decide whether the game goes on. Asking only about
    // Left would declare this board finished although the downward swipe below still works.
    EXPECT_TRUE(board->CheckMovable(Direction::Upper) || board->CheckMovable(Direction::Left));
    board->MoveTileDirection(Direction::Lower);
    EXPECT_GT(board->GetMoveCount(), 0);
}

TEST_F(PlayBoardTest, FindAndMaxLookAtTheBlocksInUse) {
    PlayBoardController* board = MakeBoard();
    EXPECT_EQ(board->GetCurrentMaxTier(), 0);
    EXPECT_EQ(board->FindBlockByTier(1), nullptr);
    // Tier 5 stands on two tiles, (0, 1) and (1, 3), so the search has a tie to settle.
    Lay(board, FromRows({{0, 5, 0, 0}, {0, 0, 2, 0}, {5, 0, 0, 0}, {0, 0, 0, 1}}));
    EXPECT_EQ(board->GetCurrentMaxTier(), 5);
    BlockController* five = board->FindBlockByTier(5);
    ASSERT_NE(five, nullptr);
    // The first of the two in the in-use list.
    EXPECT_EQ(five,
              *std::find_if(board->GetLendBlockList().begin(), board->GetLendBlockList().end(),
                            [](const BlockController* b) { return b->GetTier() == 5; }));
    EXPECT_EQ(board->FindBlockByTier(3), nullptr);
}

// --- Sorting -----------------------------------------------------------------------------------

TEST_F(PlayBoardTest, SortingLaysASnakeFromTheTopRightHighestFirst) {
    PlayBoardController* board = MakeBoard();
    Lay(board, FromRows({{1, 0, 6, 0}, {0, 3, 0, 2}, {7, 0, 1, 0}, {0, 4, 0, 5}}));
    // Lay adds no snapshot, so any growth of the list after this point comes from SortBuilding,
    // which saves its own result.
    const std::size_t countBefore = Prev()._prevRideIndexList.size();
    board->SortBuilding();
    // In descending order the tiers are 7, 6, 5, 4, 3, 2, 1, 1. The first four run right to left
    // along the top row and the rest left to right below it. The two tier 1 blocks end up side by
    // side without merging.
    EXPECT_EQ(Read(board), FromRows({{4, 5, 6, 7}, {3, 2, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}}));
    ExpectSettled(board);
    ASSERT_EQ(Prev()._prevRideIndexList.size(), countBefore + 1);
    const Tiers sorted = Read(board);
    EXPECT_EQ(Prev()._prevRideIndexList.back(),
              std::vector<std::int32_t>(sorted.begin(), sorted.end()));
}

TEST_F(PlayBoardTest, SortingAFullBoardFillsEveryRow) {
    PlayBoardController* board = MakeBoard();
    std::vector<int> all;
    // 7 and 8 share no factor, so k * 7 % 8 passes through all eight remainders twice: the board
    // gets each tier from 1 to 8 two times, out of order.
    for (int k = 0; k < 16; ++k) all.push_back(1 + (k * 7) % 8);
    Lay(board, Tiers(all.begin(), all.end()));
    board->SortBuilding();
    // Sorting through reverse iterators puts the highest tier first. It happens after Lay has
    // taken its copy, so the board itself started unsorted.
    std::sort(all.rbegin(), all.rend());
    // The snake: top row right to left, then left to right, and so on.
    const std::vector<std::pair<int, int>> snake = {{3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {1, 2},
                                                    {2, 2}, {3, 2}, {3, 1}, {2, 1}, {1, 1}, {0, 1},
                                                    {0, 0}, {1, 0}, {2, 0}, {3, 0}};
    for (std::size_t k = 0; k < snake.size(); ++k)
        EXPECT_EQ(board->GetTile(snake[k].first, snake[k].second)->GetBlock()->GetTier(), all[k])
            << k;
    ExpectSettled(board);
}

// --- Night lights and input delay --------------------------------------------------------------

TEST_F(PlayBoardTest, NightLightsReachPooledBlocksSoRentedOnesAlreadyShowThem) {
    PlayBoardController* board = MakeBoard();
    board->RegenerateBoard();
    // Both lists have to be visited: the dealt blocks are in one and the 14 pooled blocks in the
    // other.
    for (auto* list : {&board->GetBlockList(), &board->GetLendBlockList()})
        for (BlockController* b : *list) b->SetOnOffLightObject(true);
    // This block leaves the pool after the lights were switched on, and nothing switches them
    // again for it. The deal gives only tier 1, so the search for tier 4 can find no other block.
    board->RandomConstructBlock(4);
    BlockController* rented = board->FindBlockByTier(4);
    ASSERT_NE(rented, nullptr);
    EXPECT_TRUE(rented->GetIsLightOn());
    EXPECT_TRUE(
        rented->GetTierAnchor(4)->transform()->Find("NIGHT_LIGHT")->gameObject()->activeSelf());
}

TEST_F(PlayBoardTest, TheInputDelayLastsHalfASecond) {
    PlayBoardController* board = MakeBoard();
    // The sequence is started under the same name that is queried later. The two checks fall at
    // 0.45 and 0.55 seconds, on either side of the half second.
    board->StartSequence("DelayOnInput", board->DelayOnInput());
    RunFor(0.45);
    EXPECT_TRUE(board->IsSequenceRunning("DelayOnInput"));
    RunFor(0.1);
    EXPECT_FALSE(board->IsSequenceRunning("DelayOnInput"));
}

}  // namespace
}  // namespace tg
