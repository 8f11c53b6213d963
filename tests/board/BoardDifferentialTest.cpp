// The board's swipe against an independent slide-and-merge written here, on many seeded random
// boards of every country and difficulty, with and without pictures.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "board/PlayBoardController.h"
#include "model/Constants.h"
#include "support/BoardFixture.h"

namespace tg {
namespace {

using test::Tiers;
using DifficultyState = Enums::DifficultyState;

// Tiles of one line, from the edge the swipe moves towards, backwards.
std::array<int, 4> LineFromEdge(Direction dir, int line) {
    std::array<int, 4> k{};
    for (int p = 0; p < 4; ++p) {
        int i = 0, j = 0;
        switch (dir) {
            case Direction::Upper:
                i = line, j = 3 - p;
                break;
            case Direction::Lower:
                i = line, j = p;
                break;
            case Direction::Right:
                i = 3 - p, j = line;
                break;
            case Direction::Left:
                i = p, j = line;
                break;
            case Direction::None:
                break;
        }
        k[static_cast<std::size_t>(p)] = i * 4 + j;
    }
    return k;
}

// Every block slides as far as it can; two equal blocks below the landmark that meet become
// one of the next tier, and a block made by a merge takes part in no other merge.
Tiers ReferenceMove(const Tiers& board, Direction dir, int landmark) {
    Tiers out(16, 0);
    for (int line = 0; line < 4; ++line) {
        const auto tiles = LineFromEdge(dir, line);
        std::array<int, 4> packed{};
        int count = 0;
        bool lastMerged = false;
        for (int k : tiles) {
            const int t = board[static_cast<std::size_t>(k)];
            if (t == 0) continue;
            if (count > 0 && !lastMerged && packed[count - 1] == t && t < landmark) {
                packed[count - 1] = t + 1;
                lastMerged = true;
            } else {
                packed[count++] = t;
                lastMerged = false;
            }
        }
        for (int p = 0; p < count; ++p)
            out[static_cast<std::size_t>(tiles[static_cast<std::size_t>(p)])] = packed[p];
    }
    return out;
}

class BoardDifferentialTest : public test::BoardFixture,
                              public testing::WithParamInterface<bool> {};

TEST_P(BoardDifferentialTest, EverySwipeMatchesTheReference) {
    const bool modelOnly = GetParam();
    std::mt19937 rng(20261222u);
    const Direction dirs[] = {Direction::Upper, Direction::Left, Direction::Right,
                              Direction::Lower};
    for (int country = 0; country < 3; ++country) {
        for (DifficultyState difficulty :
             {DifficultyState::Normal, DifficultyState::Expert, DifficultyState::Master}) {
            PlayBoardController* board = MakeBoard(static_cast<Country>(country), difficulty);
            board->_isModelOnly = modelOnly;
            const int landmark = board->GetLandmarkTier();
            for (int n = 0; n < 120; ++n) {
                // Dense boards of a few low tiers give many merges and chains; some boards
                // hold landmarks.
                const int top = 2 + static_cast<int>(rng() % 4);
                const int freeOdds = static_cast<int>(rng() % 5);
                Tiers start(16);
                for (int& t : start) {
                    const int roll = static_cast<int>(rng() % 10);
                    if (roll < freeOdds)
                        t = 0;
                    else if (roll == 9 && n % 3 == 0)
                        t = landmark - static_cast<int>(rng() % 2);
                    else
                        t = 1 + static_cast<int>(rng() % static_cast<unsigned>(top));
                }
                for (Direction dir : dirs) {
                    Lay(board, start);
                    board->SetMoveCount(0);
                    board->MoveTileDirection(dir);
                    const Tiers expected = ReferenceMove(start, dir, landmark);
                    const std::string what = "landmark " + std::to_string(landmark) + ", " +
                                             std::string(DirectionName(dir)) + " on " +
                                             testing::PrintToString(start);
                    ASSERT_EQ(Read(board), expected) << what;
                    ASSERT_EQ(board->GetMoveCount() > 0, expected != start) << what;
                    board->SetMoveCount(0);
                    board->Respawn(1);
                    test::BoardFixture::ExpectSettled(board);
                    if (HasFailure()) return;
                }
            }
            Destroy(board->gameObject());
            Frames(1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BoardDifferentialTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "ModelOnly" : "WithPictures";
                         });

}  // namespace
}  // namespace tg
