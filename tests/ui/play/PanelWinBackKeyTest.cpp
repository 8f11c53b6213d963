// The back key through the win: from the landmark until the result lets play go on it never
// opens the pause panel, so the result never opens under it.
#include <gtest/gtest.h>

#include "app/UiKit.h"
#include "engine/core/Time.h"
#include "ui/play/PanelFixture.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg::test {
namespace {

class PanelWinBackKeyTest : public PanelFixture {
protected:
    // The play scene with its real HUD (whose bottom back-key handler opens the pause) and a
    // Master board one swipe from Egypt's landmark (13).
    void StartMasterGame() {
        Tiers tiers(16, 0);
        tiers[0] = tiers[1] = tiers[4] = 12;
        StartScene(Country::Egypt, DifficultyState::Master, tiers);
        hud = PlaySceneUIController::Create(UiKit::MakeCanvas("PlayUI", 0)->transform());
        Frames(1);
    }
    BoundAction HudHandler() const {
        return BoundAction::Bind<&PlaySceneUIController::BackButtonEvent>(hud);
    }
    BoundAction ResultHandler() const {
        return BoundAction::Bind<&ResultUIController::BackButtonEvent>(result);
    }
    PlaySceneUIController* hud = nullptr;
};

TEST_F(PanelWinBackKeyTest, TheBackKeyAtEachMomentOfTheWinLeavesOnePanelInCharge) {
    StartMasterGame();
    driver->ProcessSwipe(PlayBoardController::Direction::Lower);
    for (int frame = 0; frame < 60 && !driver->_isZoomIn; ++frame) Frames(1);
    ASSERT_TRUE(driver->_isZoomIn) << "the landmark stands";
    const double landmarkAt = Time::time();

    struct Moment {
        const char* name;
        double sinceLandmark;
        bool resultOpen;
    } moments[] = {
        {"right after the landmark", 0.0, false},
        {"mid close-up", 1.5, false},
        {"just before the result", PlaySceneManager::kZoomOutDelay - 0.15, false},
        {"just after the result opened", PlaySceneManager::kZoomOutDelay + 0.1, true},
        {"with the result settled", PlaySceneManager::kZoomOutDelay + 2.0, true},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        RunFor(landmarkAt + m.sinceLandmark - Time::time());
        PressBack();
        EXPECT_FALSE(pause->gameObject()->activeSelf());
        EXPECT_EQ(result->gameObject()->activeSelf(), m.resultOpen);
        // The play screen's handler at the bottom, the result's above it once it is open.
        std::vector<BoundAction> expected = {HudHandler()};
        if (m.resultOpen) expected.push_back(ResultHandler());
        EXPECT_EQ(back->handlers(), expected);
    }

    // Continue at Master gives the board back, and with it the pause.
    Click(result->_continueButton.get());
    RunFor(PanelController::kCloseDelay + 0.05);
    EXPECT_FALSE(result->gameObject()->activeSelf());
    PressBack();
    EXPECT_TRUE(Shown(pause));
    EXPECT_EQ(back->handlers().size(), 2u);
    PressBack();
    RunFor(PanelController::kCloseDelay + 0.05);
    EXPECT_FALSE(pause->gameObject()->activeSelf());
    EXPECT_EQ(back->handlers(), std::vector<BoundAction>{HudHandler()});
}

}  // namespace
}  // namespace tg::test
