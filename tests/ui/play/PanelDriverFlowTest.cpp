#include <gtest/gtest.h>

#include "ui/play/PanelFixture.h"

namespace tg::test {
namespace {

// The driver opens the end-of-game panels by itself: a dead end brings up the no-more-move
// panel, a built landmark the result panel three seconds later.
class PanelDriverFlowTest : public PanelFixture {};

TEST_F(PanelDriverFlowTest, ASwipeIntoADeadEndOpensTheNoMoreMovePanel) {
    StartScene(Country::Egypt, DifficultyState::Normal, StuckBoard(5));
    ASSERT_TRUE(Hidden(noMoreMove));
    driver->ProcessSwipe(PlayBoardController::Direction::Lower);
    Frames(2);
    EXPECT_TRUE(Shown(noMoreMove));
}

TEST_F(PanelDriverFlowTest, BuildingTheLandmarkOpensTheResultPanelAfterThreeSeconds) {
    // Tier-7 blocks next to the corner along both axes, in Egypt at Normal: the swipe towards
    // the first row merges one pair into the landmark (8).
    Tiers tiers(16, 0);
    tiers[0] = 7;
    tiers[1] = 7;
    tiers[4] = 7;
    StartScene(Country::Egypt, DifficultyState::Normal, tiers);
    driver->ProcessSwipe(PlayBoardController::Direction::Lower);
    RunFor(1.0);
    EXPECT_TRUE(Hidden(result));
    RunFor(2.5);
    EXPECT_TRUE(Shown(result));
    EXPECT_EQ(Record()._countryDifficulty[0], DifficultyState::Expert);
}

}  // namespace
}  // namespace tg::test
