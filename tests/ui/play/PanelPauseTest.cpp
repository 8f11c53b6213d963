// The pause panel: resume, and restart and leave with their confirmation.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tg::test {
namespace {

class PanelPauseTest : public PanelFixture {
protected:
    // Equal to the binding the panel registers, which lets HandlerCount find it.
    BoundAction PauseHandler() const {
        return BoundAction::Bind<&InGamePauseUIController::BackButtonEvent>(pause);
    }
    // A game in progress: stored, a few swipes deep.
    static Tiers Game() { return {3, 1, 0, 0, 2, 0, 0, 0, 5, 1, 0, 0, 0, 0, 0, 2}; }
    // Repeats the newest snapshot with a score of 0, growing both lists together so that they stay
    // in step. Needs a started scene, because back() on an empty list is undefined.
    void StoreHistory() {
        Prev()._prevRideIndexList.push_back(Prev()._prevRideIndexList.back());
        Prev()._prevScoreList.push_back(0);
    }
    // Tier 0 counts the empty tiles.
    int BlocksOfTier(int tier) const {
        int n = 0;
        for (int t : Read()) n += t == tier ? 1 : 0;
        return n;
    }
};

TEST_F(PanelPauseTest, ResumeByButtonOrBackKey) {
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "button" : "back key");
        StartScene();
        pause->SetOnUI();
        EXPECT_TRUE(Shown(pause));
        EXPECT_EQ(Sounds("UI_popup"), 1);
        EXPECT_EQ(HandlerCount(PauseHandler()), 1);
        if (button)
            Click(pause->_closeButton.get());
        else
            PressBack();
        RunFor(0.3);
        EXPECT_TRUE(Hidden(pause));
        // Only the button clicks; the back key closes the panel silently.
        EXPECT_EQ(Sounds("UI_button"), button ? 1 : 0);
        EXPECT_EQ(HandlerCount(PauseHandler()), 0);
        EXPECT_EQ(playScreen->backs, 0);
        TearDown();
        SetUp();
    }
}

TEST_F(PanelPauseTest, RestartAsksFirstAndNoKeepsTheGame) {
    StartScene(Country::Egypt, DifficultyState::Normal, Game());
    const auto snapshots = Prev()._prevRideIndexList;
    pause->SetOnUI();
    // Drops the pause panel's own opening sound, so the one UI_popup counted below belongs to the
    // question.
    ClearSounds();
    Click(pause->_restartButton.get());
    EXPECT_EQ(Sounds("UI_button"), 0) << "the pop-up's sound stands for the click";
    EXPECT_EQ(Sounds("UI_popup"), 1);
    ASSERT_TRUE(Shown(popup));
    EXPECT_EQ(popup->_titleText->text(), Localized("Pop_Caution_Title"));
    EXPECT_EQ(popup->_scriptText->text(), Localized("Pop_Caution_Restart"));
    EXPECT_EQ(Label(popup->_okButton), Localized("Button_Yes"));
    EXPECT_EQ(Label(popup->_cancelButton), Localized("Button_No"));

    // No closes only the question. The pause panel stays open with its handler still registered
    // once, neither lost nor doubled.
    Click(popup->_cancelButton);
    RunFor(0.3);
    EXPECT_TRUE(Hidden(popup));
    EXPECT_TRUE(Shown(pause));
    EXPECT_EQ(HandlerCount(PauseHandler()), 1);
    EXPECT_EQ(Read(), Game());
    EXPECT_EQ(Prev()._prevRideIndexList, snapshots);
}

TEST_F(PanelPauseTest, RestartYesDealsAFreshGameOnTheSameScene) {
    StartScene(Country::Egypt, DifficultyState::Master, Game());
    // Makes the history at least two snapshots long, so finding just one after the restart shows
    // that the old ones were dropped.
    StoreHistory();
    // These values are leftovers of the old game: the sort flag and the zoom flag must be reset,
    // while the item count must survive and reach the store.
    Record()._isShowSortAd = true;
    Record()._magicStickItemCount = 7;  // changed since the last save
    driver->_isZoomIn = true;           // as after a Master clear played on
    // Compared with the live instance later, to show that the restart reuses the board instead of
    // building another.
    PlayBoardController* const sameBoard = board;

    pause->SetOnUI();
    driver->SetOnOffInput(false);  // the new game must give input back whatever it was
    Click(pause->_restartButton.get());
    Click(popup->_okButton);
    RunFor(0.3);
    EXPECT_TRUE(Hidden(pause));
    EXPECT_TRUE(Hidden(popup));
    EXPECT_EQ(HandlerCount(PauseHandler()), 0);
    EXPECT_EQ(back->handlers().size(), 1u) << "only the play screen's handler is left";

    // A fresh deal: two tier-1 blocks, one snapshot; no scene load.
    EXPECT_EQ(BlocksOfTier(1), 2);
    // This is the count that tells the deals apart: Game() also has two tier-1 blocks, but only 10
    // empty tiles.
    EXPECT_EQ(BlocksOfTier(0), 14);
    EXPECT_EQ(Prev()._prevRideIndexList.size(), 1u);
    EXPECT_EQ(PlayBoardController::_instance, sameBoard);
    EXPECT_EQ(playSceneLoads, 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
    // The driver starts the new game: input on, no landmark yet, the sort offered again.
    EXPECT_TRUE(driver->_isInputEnable);
    EXPECT_FALSE(driver->_isZoomIn);
    EXPECT_FALSE(Record()._isShowSortAd);
    // The record was saved before the new deal.
    EXPECT_EQ(Stored()._magicStickItemCount, 7);
}

TEST_F(PanelPauseTest, LeavingAsksFirst) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        StartScene(Country::USA, DifficultyState::Normal, Game());
        pause->SetOnUI();
        Click(pause->_goToMainButton.get());
        ASSERT_TRUE(Shown(popup));
        EXPECT_EQ(popup->_titleText->text(), Localized("Pop_Exit_Title"));
        EXPECT_EQ(popup->_scriptText->text(), Localized("Pop_Exit_Text"));
        // Yes changes the scene within the click itself, so that branch waits for no closing clip;
        // the panels and the board belong to the scene that was left.
        Click(yes ? popup->_okButton : popup->_cancelButton);
        if (!yes) {
            RunFor(0.3);
            EXPECT_TRUE(Shown(pause));
            EXPECT_EQ(Read(), Game());
            EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Test");
        } else {
            EXPECT_EQ(SceneManager::GetActiveScene()->name(), "WorldScene");
            EXPECT_EQ(worldSceneLoads, 1);
            EXPECT_EQ(playSceneLoads, 0);
            // The last frame before the change showed the loading indicator, and no change
            // happened without it.
            EXPECT_EQ(coveredLoads, 1);
            EXPECT_EQ(bareLoads, 0);
            // Reads the store again: a game that was left must not be there to resume.
            GameData::LoadPrevData();
            EXPECT_TRUE(Prev()._prevRideIndexList.empty());
        }
        TearDown();
        SetUp();
        // The load counters are set to zero by hand, so that the next answer starts its count
        // afresh.
        worldSceneLoads = playSceneLoads = coveredLoads = bareLoads = 0;
    }
}

// The newest handler gets the key first. Three presses go down the list one by one: the question,
// the pause panel, then the play screen, whose counter stays at 0 until the third.
TEST_F(PanelPauseTest, TheBackKeyClosesTheQuestionFirstThenThePause) {
    StartScene(Country::Egypt, DifficultyState::Normal, Game());
    pause->SetOnUI();
    Click(pause->_restartButton.get());
    PressBack();
    RunFor(0.3);
    EXPECT_TRUE(Hidden(popup));
    EXPECT_TRUE(Shown(pause));
    EXPECT_EQ(Read(), Game()) << "the back key answers no question";
    PressBack();
    RunFor(0.3);
    EXPECT_TRUE(Hidden(pause));
    EXPECT_EQ(playScreen->backs, 0);
    PressBack();
    EXPECT_EQ(playScreen->backs, 1);
}

// The handler must leave with the panel, or the next back key would go to a panel that is already
// hidden.
TEST_F(PanelPauseTest, SettingsClosesThePause) {
    StartScene();
    pause->SetOnUI();
    Click(pause->_settingButton.get());
    RunFor(0.3);
    EXPECT_TRUE(Hidden(pause));
    EXPECT_EQ(HandlerCount(PauseHandler()), 0);
}

}  // namespace
}  // namespace tg::test
