// Resuming a stored game whose last snapshot puts nothing on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Debug.h"
#include "support/BoardFixture.h"

namespace tg {
namespace {

using test::Tiers;
using Snapshot = std::vector<std::int32_t>;

class BoardResumeTest : public test::BoardFixture {};

TEST_F(BoardResumeTest, AStoredGameThatShowsNoBlockIsDealtAfresh) {
    const Snapshot good(16, 1);
    // Each last snapshot puts no block on the board: 99, -3 and 40 are tiers it cannot show, and
    // the short one holds only zeros. In the last case, falling back to `good` would give sixteen
    // tier 1 blocks instead of two.
    struct Case {
        const char* what;
        std::vector<Snapshot> stored;
    } cases[] = {
        {"all zero", {Snapshot(16, 0)}},
        {"an empty snapshot", {Snapshot{}}},
        {"only tiers the board cannot show", {{99, -3, 0, 40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        {"too short and empty", {{0, 0, 0}}},
        {"an earlier board is no game to resume either", {good, Snapshot(16, 0)}},
    };
    // One board serves all the cases, so every deal after the first must also clear away the
    // blocks of the one before.
    PlayBoardController* board = MakeBoard();
    for (const Case& c : cases) {
        // Each case expects the same message, so one left from the previous case would hide a
        // missing log.
        Debug::ClearRecent();
        Prev()._prevRideIndexList = c.stored;
        Prev()._prevScoreList.assign(c.stored.size(), 0);
        board->RegenerateBoard();
        const Tiers tiers = Read(board);
        EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 1), 2) << c.what;
        EXPECT_EQ(std::count(tiers.begin(), tiers.end(), 0), 14) << c.what;
        EXPECT_EQ(Prev()._prevRideIndexList,
                  std::vector<Snapshot>{Snapshot(tiers.begin(), tiers.end())})
            << c.what << ": the new game's first snapshot alone";
        EXPECT_EQ(Prev()._prevScoreList, std::vector<std::int32_t>{0}) << c.what;
        EXPECT_TRUE(Debug::RecentContains("a new game is dealt")) << c.what;
        ExpectSettled(board);
    }
}

}  // namespace
}  // namespace tg
