#pragma once
// BoardFixture: the game's fresh state (GameFixture) and helpers to build a board and check
// what every settled board must satisfy.
#include <gtest/gtest.h>

#include "board/PlayBoardController.h"
#include "model/Enums.h"
#include "support/GameFixture.h"

namespace tg::test {

class BoardFixture : public GameFixture {
protected:
    using DifficultyState = Enums::DifficultyState;

    // A built, empty 4 x 4 board for the selection.
    PlayBoardController* MakeBoard(Country country = Country::Egypt,
                                   DifficultyState difficulty = DifficultyState::Normal);
    // What every board between swipes must satisfy; a failure names the broken rule.
    static void ExpectSettled(const PlayBoardController* board);
};

}  // namespace tg::test
