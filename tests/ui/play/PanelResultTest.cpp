// The result panel: its forms, the swallowed back key, continuing a Master board, the music
// duck, turning the view, and where its buttons lead.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "app/LocalizationManager.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "model/Constants.h"

namespace tg::test {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

class PanelResultTest : public PanelFixture {
protected:
    BoundAction ResultHandler() const {
        // Bound actions compare by value, so one built here from the same method and object
        // matches the one the panel registered, and HandlerCount can look for it.
        return BoundAction::Bind<&ResultUIController::BackButtonEvent>(result);
    }
    float ContentX() const { return result->_contents->anchoredPosition().x; }
    float ShareAlpha() const { return result->_shareButtonCanvasGroup->alpha(); }
    // A point on the open screen between the title and the card, where a drag turns the view.
    static Vec2 OpenScreen() { return {375, 700}; }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& e : Analytics::Recent()) names.push_back(e.name);
        return names;
    }
};

TEST_F(PanelResultTest, TheClearResultFollowsTheDifficulty) {
    // The two China rows differ in isWithContinue alone: with it Continue replaces Restart,
    // without it the farewell line appears and Restart stays. The first two rows pass true as well
    // and still expect no Continue button, so the flag alone does not bring the button out.
    struct Case {
        Country country;
        DifficultyState difficulty;
        bool isWithContinue;
        bool masterFarewell;  // "Finish_Text3" instead of the landmark's name
        bool continueShown;
    };
    const Case cases[] = {
        {Country::Egypt, DifficultyState::Normal, true, false, false},
        {Country::USA, DifficultyState::Expert, true, false, false},
        {Country::China, DifficultyState::Master, true, false, true},
        {Country::China, DifficultyState::Master, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CountryName(c.country)) + " " +
                     std::to_string(static_cast<int>(c.difficulty)) +
                     (c.isWithContinue ? " with continue" : " without continue"));
        StartScene(c.country, c.difficulty);
        result->SetOnClearUI(c.isWithContinue);
        EXPECT_TRUE(Shown(result));
        LocalizationManager* loc = LocalizationManager::_instance;
        const std::string country = loc->GetCountryName(c.country);
        // The landmark's tier depends on country and difficulty together, so the expected name is
        // looked up from both rather than written into the table.
        const std::string landmark = loc->GetBuildingName(
            c.country, Constants::GetCountryLandmarkTier(c.country, c.difficulty));
        EXPECT_EQ(result->_titleText->text(), "Results: " + country);
        EXPECT_EQ(result->_subtitleText->text(),
                  c.masterFarewell
                      ? "Every landmark of " + country + " stands tall. You are a true master!"
                      : "You built the " + landmark + "!");
        EXPECT_EQ(Visible(result->_continueButton.get()), c.continueShown);
        EXPECT_EQ(Visible(result->_restartButton.get()), !c.continueShown);
        EXPECT_EQ(Sounds("Game_Result"), 1);
        EXPECT_EQ(Sounds("UI_popup"), 0);
        EXPECT_EQ(HandlerCount(ResultHandler()), 1);
        // A frame later the labels' own start has not put the layout's texts back.
        Frames(2);
        EXPECT_EQ(result->_titleText->text(), "Results: " + country);
        // The fixture is taken down and set up by hand between cases, because the sound and
        // handler counts are expected to be exactly 1 for each. The last SetUp leaves a live
        // fixture for the TearDown that gtest runs after the test body.
        TearDown();
        SetUp();
    }
}

TEST_F(PanelResultTest, TheNormalResultKeepsItsPlainSubtitleAfterTheLabelsStart) {
    // The expected 3 is the distance from tier 6 on the stuck board to building 9: 9 - 6 = 3.
    StartScene(Country::USA, DifficultyState::Normal, StuckBoard(6));
    result->SetOnUI();
    Frames(3);
    const std::string building = LocalizationManager::_instance->GetBuildingName(Country::USA, 9);
    EXPECT_EQ(result->_subtitleText->text(),
              "Tiers still missing for the " + building + ": 3. Try again!");
}

TEST_F(PanelResultTest, TheBackKeyDoesNothingWhileTheResultIsOpen) {
    StartScene();
    result->SetOnUI();
    const std::size_t handlers = back->handlers().size();
    // Twice, since a handler that took itself off the list at the first press would let the second
    // one through to the play screen.
    for (int press = 0; press < 2; ++press) {
        PressBack();
        EXPECT_TRUE(Shown(result));
        EXPECT_EQ(playScreen->backs, 0);
        EXPECT_EQ(HandlerCount(ResultHandler()), 1);
        EXPECT_EQ(back->handlers().size(), handlers);
    }
}

TEST_F(PanelResultTest, ContinuingAMasterClearGivesTheBoardBack) {
    StartScene(Country::Egypt, DifficultyState::Master);
    driver->SetOnOffInput(false);  // the win sequence leaves input off
    result->SetOnClearUI(true);
    // A drag before the delay has run out would leave the view still; the extra 0.1 s gets past
    // that limit.
    RunFor(ResultUIController::kTouchDelay + 0.1);
    Drag(OpenScreen(), {120, 0}, 6);
    // The view must really be turned before the click, or the later checks for a view back at zero
    // would pass without a reset.
    ASSERT_NE(ContentX(), 0.0f);
    ASSERT_FALSE(ViewTurnedBy(0));
    ClearSounds();

    Click(result->_continueButton.get());
    EXPECT_TRUE(driver->_isInputEnable);
    EXPECT_FALSE(result->_scrollView->enabled());
    EXPECT_EQ(result->_contents->anchoredPosition(), Vec2(0, 0));
    EXPECT_TRUE(ViewTurnedBy(0));
    // The handler is gone at the click, while the panel itself is checked as hidden 0.8 s later,
    // once its closing has run.
    EXPECT_EQ(HandlerCount(ResultHandler()), 0);
    RunFor(0.8);
    EXPECT_TRUE(Hidden(result));
    // The duck ends with the panel: the game goes on at full music.
    EXPECT_FLOAT_EQ(Track(0)->volume(), 1.0f);
    // The back key reaches the play screen again (which opens the pause panel).
    PressBack();
    EXPECT_EQ(playScreen->backs, 1);
}

TEST_F(PanelResultTest, TheMusicIsDuckedForNineSecondsThenRestored) {
    StartScene(Country::USA, DifficultyState::Normal);
    // Track 1 belongs to the USA, and it must start at full volume for the fall to the duck level
    // to mean anything.
    ASSERT_FLOAT_EQ(Track(1)->volume(), 1.0f);
    result->SetOnUI();
    EXPECT_TRUE(result->IsBgmDucked());
    RunFor(0.4);
    EXPECT_NEAR(Track(1)->volume(), ResultUIController::kDuckVolume, 1e-4);
    RunFor(8.3);  // 8.7 s after opening
    EXPECT_NEAR(Track(1)->volume(), ResultUIController::kDuckVolume, 1e-4);
    RunFor(0.65);  // 9.35 s: halfway back
    // Wide bounds around the middle of the rise, so the test checks that a fade is under way
    // without fixing its exact curve.
    EXPECT_GT(Track(1)->volume(), 0.3f);
    EXPECT_LT(Track(1)->volume(), 0.8f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(Track(1)->volume(), 1.0f);
    EXPECT_FALSE(result->IsBgmDucked());
    // Only this country's track was touched.
    EXPECT_FLOAT_EQ(Track(0)->volume(), 1.0f);
}

TEST_F(PanelResultTest, TheViewTurnsOnlyFromAMomentAfterOpening) {
    StartScene();
    const Tiers tiers = Read();
    result->SetOnUI();
    Drag(OpenScreen(), {150, 0}, 6);
    EXPECT_EQ(ContentX(), 0.0f);
    // The panel took the drag: the board below saw no swipe.
    RunFor(0.5);
    EXPECT_EQ(Read(), tiers);

    RunFor(ResultUIController::kTouchDelay);
    EXPECT_TRUE(result->_scrollView->enabled());
    // The pointer stays down so that the state in mid-drag can be read: the content moved, the
    // angle in step with it, the share button faded out.
    Drag(OpenScreen(), {150, 0}, 6, /*release=*/false);
    EXPECT_GT(ContentX(), 0.0f);
    // The expected angle is computed from where the content really is, so the check holds however
    // far the scroll view lets a 150 pixel drag carry it.
    EXPECT_TRUE(ViewTurnedBy(ResultUIController::CameraAngle(ContentX())));
    EXPECT_FALSE(ViewTurnedBy(0));
    EXPECT_TRUE(result->_isDrag);
    EXPECT_EQ(ShareAlpha(), 0.0f);
    Input::FeedPointerUp(OpenScreen() + Vec2(150, 0));
    Frames(1);
    EXPECT_FALSE(result->_isDrag);
    // The share button fades back after the release: about half way at 0.25 s, complete by 0.25 +
    // 0.35 = 0.6 s.
    RunFor(0.25);
    EXPECT_GT(ShareAlpha(), 0.3f);
    EXPECT_LT(ShareAlpha(), 0.7f);
    RunFor(0.35);
    EXPECT_EQ(ShareAlpha(), 1.0f);
    EXPECT_EQ(Read(), tiers);
}

TEST_F(PanelResultTest, TheCameraAngleFollowsTheContentWithinThirtyDegrees) {
    // The curve is steeper near the middle: 100 gives 15.528 degrees, where a straight line to 400
    // would give 7.5. The sign follows the offset, so -100 gives -15.528, and -1000 stops at -30.
    const struct {
        float x, degrees;
    } cases[] = {{0, 0}, {400, 30}, {-100, -15.528f}, {-1000, -30}, {100, 15.528f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ResultUIController::CameraAngle(c.x), c.degrees, 1e-3) << "x = " << c.x;
}

TEST_F(PanelResultTest, RestartPlaysTheSameGameAgain) {
    StartScene(Country::China, DifficultyState::Expert);
    result->SetOnClearUI(true);
    Click(result->_restartButton.get());
    EXPECT_EQ(Events("result"), (std::vector<Pairs>{{{"result_flow", "restart"}}}));
    EXPECT_EQ(Sounds("UI_button"), 1);
    EXPECT_EQ(playSceneLoads, 1);
    EXPECT_EQ(coveredLoads, 1);
    EXPECT_EQ(bareLoads, 0);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "InGameScene");
}

TEST_F(PanelResultTest, TheWorldButtonEndsTheGameAndLeaves) {
    StartScene(Country::Egypt, DifficultyState::Normal, StuckBoard(7));
    result->SetOnUI();
    Click(result->_goToWorldButton.get());
    // The order counts: the highest tier, 7 from StuckBoard(7), is logged before the way out of
    // the panel.
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"max_tier", "result"}));
    EXPECT_EQ(Events("max_tier"), (std::vector<Pairs>{{{"tier", "7"}}}));
    EXPECT_EQ(Events("result"), (std::vector<Pairs>{{{"result_flow", "go_to_world"}}}));
    EXPECT_EQ(Sounds("UI_button"), 1);
    // Loading again first makes the check below about the stored game rather than what was left in
    // memory.
    GameData::LoadPrevData();
    EXPECT_TRUE(Prev()._prevRideIndexList.empty());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "WorldScene");
    EXPECT_EQ(worldSceneLoads, 1);
    EXPECT_EQ(playSceneLoads, 0);
    EXPECT_EQ(coveredLoads, 1);
    EXPECT_EQ(bareLoads, 0);
}

}  // namespace
}  // namespace tg::test
