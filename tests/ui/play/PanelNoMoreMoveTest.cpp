// The dead-end panel: the sort once per game, back to the board, giving up into the result.
#include <gtest/gtest.h>

#include <algorithm>

#include "PanelFixture.h"
#include "app/LocalizationManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/Constants.h"

namespace tg::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class PanelNoMoreMoveTest : public PanelFixture {
protected:
    // Builds the same binding the panel puts in the back-key list, so that HandlerCount can find
    // it by comparison. Build it after StartScene, since it holds the current panel pointer.
    BoundAction NoMoreMoveHandler() const {
        return BoundAction::Bind<&NoMoreMoveUIController::BackButtonEvent>(noMoreMove);
    }
    BoundAction ResultHandler() const {
        return BoundAction::Bind<&ResultUIController::BackButtonEvent>(result);
    }
    // The explanation the player reads.
    std::string InfoText() const {
        // A missing child reads as an empty text instead of ending the test run with a null
        // access.
        Transform* t = noMoreMove->transform()->Find("Card/InfoText");
        return t ? t->gameObject()->GetComponent<tg::Text>()->text() : std::string();
    }
    // Tells the two layouts apart: beside the sort button, or in the middle once the sort is gone.
    Vec2 GiveUpPosition() const {
        return noMoreMove->_goToWorldButton->gameObject()->rectTransform()->anchoredPosition();
    }
    // The tiers along the sort's snake: the top row right to left, the next left to right...
    Tiers AlongSnake() const {
        // Tile (i, j) is at index i * 4 + j. Odd j runs i from 3 down to 0 and even j from 0 up to
        // 3, so the walk begins 15, 11, 7, 3 and goes on with 2, 6, 10, 14. Each step thus leads
        // to a neighbouring tile.
        Tiers out;
        for (int j = 3; j >= 0; --j)
            for (int k = 0; k < 4; ++k) {
                const int i = (j % 2 == 1) ? 3 - k : k;
                out.push_back(Read()[static_cast<std::size_t>(i * 4 + j)]);
            }
        return out;
    }
};

TEST_F(PanelNoMoreMoveTest, OpensWithItsWarningAndTakesTheBackKey) {
    StartScene(Country::Egypt, DifficultyState::Normal, StuckBoard(7));
    ASSERT_TRUE(Hidden(noMoreMove));
    // The argument says whether this game has already used its sort; in a new scene the flag is
    // still false, so the sort is on offer.
    noMoreMove->SetOnUI(Record()._isShowSortAd);
    EXPECT_TRUE(Shown(noMoreMove));
    // The warning replaces the usual pop-up sound; the two must not play together.
    EXPECT_EQ(Sounds("block_warning"), 1);
    EXPECT_EQ(Sounds("UI_popup"), 0);
    EXPECT_EQ(HandlerCount(NoMoreMoveHandler()), 1);
    EXPECT_TRUE(Visible(noMoreMove->_adSortButton.get()));
    EXPECT_EQ(GiveUpPosition(), noMoreMove->_goToWorldButtonPos);
    // Without this the later check that give-up moves to x = 0 could pass with no move at all.
    EXPECT_NE(noMoreMove->_goToWorldButtonPos.x, 0.0f) << "the layout sets it beside the sort";
    // The camera steps back to show the stuck board whole.
    RunFor(NoMoreMoveUIController::kCameraMoveSeconds + 0.05);
    EXPECT_TRUE(CameraAt(cameraController->_noMoreMoveCameraPos));
    EXPECT_FALSE(CameraAt(cameraController->_inPlayCameraPos));
}

TEST_F(PanelNoMoreMoveTest, SortIsOfferedOncePerGame) {
    const Tiers stuck = StuckBoard(7);
    StartScene(Country::Egypt, DifficultyState::Normal, stuck);
    // Taken before the sort, to show below that the sort adds exactly one snapshot.
    const int snapshots = board->GetPrevStateCount();
    noMoreMove->SetOnUI(Record()._isShowSortAd);
    Frames(1);
    EXPECT_EQ(InfoText(), Localized("NoMove_Text"));
    Click(noMoreMove->_adSortButton.get());

    EXPECT_EQ(Sounds("UI_button"), 1);
    EXPECT_EQ(Events("ad_sort"), (std::vector<Pairs>{{{"is_show", "true"}}}));
    EXPECT_TRUE(Record()._isShowSortAd);
    // Sorted: the same blocks, highest first along the snake from the top right corner.
    const Tiers snake = AlongSnake();
    // Ascending when read backwards means highest first along the snake, with equal neighbours
    // allowed: 7, 5, 5, 0 passes, 7, 0, 5, 5 does not.
    EXPECT_TRUE(std::is_sorted(snake.rbegin(), snake.rend()));
    // Ordering both copies removes the positions, so equality means the sort only moved blocks: no
    // tier was changed, added or lost, and the empty tiles count as well.
    Tiers before = stuck, after = Read();
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(board->GetPrevStateCount(), snapshots + 1);
    EXPECT_EQ(HandlerCount(NoMoreMoveHandler()), 0);
    // The panel hides only when its closing clip has run, while its back-key handler is already
    // gone before that.
    RunFor(0.3);
    EXPECT_TRUE(Hidden(noMoreMove));

    // The next dead end of this game offers no second sort, nor speaks of it; give-up takes
    // the middle.
    noMoreMove->SetOnUI(Record()._isShowSortAd);
    Frames(1);
    EXPECT_FALSE(Visible(noMoreMove->_adSortButton.get()));
    // Only x changes; the height stays that of the normal layout.
    EXPECT_EQ(GiveUpPosition(), Vec2(0, noMoreMove->_goToWorldButtonPos.y));
    EXPECT_EQ(InfoText(), Localized("NoMove_Text2"));
    EXPECT_NE(InfoText(), Localized("NoMove_Text"));

    // The flag reached the store with the record.
    EXPECT_TRUE(Stored()._isShowSortAd);
}

TEST_F(PanelNoMoreMoveTest, ARestartFromThePauseOffersTheSortAgain) {
    StartScene(Country::Egypt, DifficultyState::Normal, StuckBoard(7));
    noMoreMove->SetOnUI(false);
    // Uses up the sort through the handler itself, since the click path is covered by the test
    // above.
    noMoreMove->OnAdSortButton();
    RunFor(0.3);
    pause->SetOnUI();
    // Goes straight to the restart, past the confirmation question.
    pause->RestartGame();
    RunFor(0.3);
    // Passes the flag as the restart left it. Had the restart kept it true, the panel would open
    // without the sort button.
    noMoreMove->SetOnUI(Record()._isShowSortAd);
    EXPECT_TRUE(Visible(noMoreMove->_adSortButton.get()));
    EXPECT_EQ(GiveUpPosition(), noMoreMove->_goToWorldButtonPos);
    EXPECT_EQ(InfoText(), Localized("NoMove_Text"));
}

TEST_F(PanelNoMoreMoveTest, BackToTheBoardByButtonOrBackKeyLeavesTheGameAsItWas) {
    struct Case {
        const char* how;
        bool button;
    };
    for (const Case& c : {Case{"button", true}, Case{"back key", false}}) {
        SCOPED_TRACE(c.how);
        StartScene(Country::USA, DifficultyState::Expert, StuckBoard(9));
        const Tiers tiers = Read();
        // A copy, so that later changes to the live list show up in the comparison.
        const auto snapshots = Prev()._prevRideIndexList;
        noMoreMove->SetOnUI(false);
        RunFor(NoMoreMoveUIController::kCameraMoveSeconds + 0.05);
        // The camera must really have stepped back, or finding it at the play view afterwards
        // would prove nothing.
        ASSERT_TRUE(CameraAt(cameraController->_noMoreMoveCameraPos));
        if (c.button)
            Click(noMoreMove->_returnToGameButton.get());
        else
            PressBack();
        RunFor(NoMoreMoveUIController::kCameraMoveSeconds + 0.05);
        EXPECT_TRUE(Hidden(noMoreMove));
        EXPECT_EQ(Sounds("UI_button"), c.button ? 1 : 0);
        EXPECT_EQ(HandlerCount(NoMoreMoveHandler()), 0);
        // The panel's handler took the key, so it did not also reach the play screen below.
        EXPECT_EQ(playScreen->backs, 0);
        EXPECT_EQ(Read(), tiers);
        EXPECT_EQ(Prev()._prevRideIndexList, snapshots);
        // Looking at the panel and going back does not use up the sort.
        EXPECT_FALSE(Record()._isShowSortAd);
        EXPECT_TRUE(Hidden(result));
        EXPECT_TRUE(CameraAt(cameraController->_inPlayCameraPos));
        // The next back key reaches the play screen.
        PressBack();
        EXPECT_EQ(playScreen->backs, 1);
        // Each case gets a new fixture. The loop ends on SetUp because the framework calls
        // TearDown once more after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(PanelNoMoreMoveTest, GivingUpEndsTheGameInTheResult) {
    struct Case {
        const char* what;
        Country country;
        DifficultyState difficulty;
        int top;
        bool clear;
    };
    const Case cases[] = {
        {"one tier short in Normal", Country::Egypt, DifficultyState::Normal, 7, false},
        {"three tiers short in Expert", Country::China, DifficultyState::Expert, 10, false},
        {"a continued Master board", Country::Egypt, DifficultyState::Master, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartScene(c.country, c.difficulty, StuckBoard(c.top));
        // The tier the board had to reach; the distance from it to the top block is the number in
        // the subtitle.
        const int landmark = Constants::GetCountryLandmarkTier(c.country, c.difficulty);
        noMoreMove->SetOnUI(false);
        RunFor(NoMoreMoveUIController::kCameraMoveSeconds + 0.05);
        Click(noMoreMove->_goToWorldButton.get());

        EXPECT_EQ(Events("ad_short"), (std::vector<Pairs>{{{"is_show", "false"}}}));
        // The result's own sound stands for the click.
        EXPECT_EQ(Sounds("UI_button"), 0);
        EXPECT_EQ(Sounds("Game_Result"), 1);
        // The game is over: nothing is left to resume, in memory or in the store.
        EXPECT_TRUE(Prev()._prevRideIndexList.empty());
        // Loads the stored state over the one in memory, so the second check speaks for the store.
        GameData::LoadPrevData();
        EXPECT_TRUE(Prev()._prevRideIndexList.empty());

        EXPECT_TRUE(Shown(result));
        // The handlers change places: the closing panel's is gone and the result's is there once,
        // although the closing clip is still running.
        EXPECT_EQ(HandlerCount(NoMoreMoveHandler()), 0);
        EXPECT_EQ(HandlerCount(ResultHandler()), 1);
        RunFor(NoMoreMoveUIController::kCameraMoveSeconds + 0.05);
        EXPECT_TRUE(Hidden(noMoreMove));
        EXPECT_TRUE(CameraAt(cameraController->_inPlayCameraPos));

        LocalizationManager* loc = LocalizationManager::_instance;
        const std::string country = loc->GetCountryName(c.country);
        EXPECT_EQ(result->_titleText->text(), "Results: " + country);
        // With a landmark at tier 8 and a top block of 7, the text must name 1 missing tier. A
        // Master board past its landmark gets the praise instead of a count.
        const std::string subtitle =
            c.clear ? "Every landmark of " + country + " stands tall. You are a true master!"
                    : "Tiers still missing for the " + loc->GetBuildingName(c.country, landmark) +
                          ": " + std::to_string(landmark - c.top) + ". Try again!";
        EXPECT_EQ(result->_subtitleText->text(), subtitle);
        // Giving up ends the game even in the Master case, so restart is offered and continue is
        // not.
        EXPECT_TRUE(Visible(result->_restartButton.get()));
        EXPECT_FALSE(Visible(result->_continueButton.get()));
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace tg::test
