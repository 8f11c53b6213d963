// The tutorial: turning its pages by the next button, swipes and arrows, closing it, and the
// first game that opens it once.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "app/UiKit.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/play/TutorialUIController.h"

namespace tg::test {
namespace {

class TutorialTest : public PanelFixture {
protected:
    // The play scene with the tutorial panel; `seen` is the stored flag before it starts.
    void StartGame(bool seen) {
        // The flag has to be stored before StartScene, since it decides whether the game opens the
        // tutorial by itself.
        GameData::SetIsTutorialClear(seen);
        tutorial = TutorialUIController::Create(UiKit::MakeCanvas("TutorialUI", 15)->transform());
        StartScene();
    }
    // A first game's panel, open and settled on page 0.
    void OpenTutorial() {
        // Passing true keeps the scene from opening the panel on its own timer, so SetOnUI is the
        // only thing that opens it.
        StartGame(true);
        tutorial->SetOnUI();
        Frames(20);
    }
    // Built afresh on each call, so counting it relies on two bindings of the same method and
    // object being equal.
    BoundAction Handler() const {
        return BoundAction::Bind<&TutorialUIController::BackButtonEvent>(tutorial);
    }
    float StripX() const { return tutorial->_tutorialImageAnchor->anchoredPosition().x; }
    Vec2 ViewCentre() const { return tutorial->_dragArea->ScreenBounds().center(); }
    // The frame between down and up lets the game see the press, and the frame after the release
    // makes a second press of the same key count as new.
    void PressKey(KeyCode key) {
        Input::FeedKey(key, true);
        Frames(1);
        Input::FeedKey(key, false);
        Frames(1);
    }
    // The page shows: index, the strip at rest on it, its dot lit alone and the button's label.
    void ExpectOnPage(int page) {
        // Waits for the strip to finish sliding. At rest it sits 550 units further left for each
        // page, so page 3 is at -1650.
        RunFor(0.4);
        EXPECT_EQ(tutorial->_currIndex, page);
        EXPECT_FLOAT_EQ(StripX(), -550.0f * static_cast<float>(page));
        for (int i = 0; i < TutorialUIController::kPageCount; ++i)
            EXPECT_FLOAT_EQ(tutorial->_dotImage[static_cast<std::size_t>(i)]->color().a,
                            i == page ? 1.0f : 96.0f / 255.0f)
                << "dot " << i;
        EXPECT_EQ(Label(tutorial->_nextButton.get()),
                  Localized(page == 4 ? "Tuto_View" : "Tuto_Next"));
    }

    TutorialUIController* tutorial = nullptr;
};

TEST_F(TutorialTest, NextWalksThePagesAndWrapsFromTheLast) {
    OpenTutorial();
    ExpectOnPage(0);
    // Five clicks from page 0; the last one goes from page 4 back to 0.
    for (int page : {1, 2, 3, 4, 0}) {
        SCOPED_TRACE(page);
        ClearSounds();
        Click(tutorial->_nextButton.get());
        EXPECT_EQ(Sounds("UI_button"), 1);
        ExpectOnPage(page);
    }
}

TEST_F(TutorialTest, SwipesSettleOnTheNearestPageOrFlickOneFurther) {
    // Speed separates the two kinds of swipe: 1150 pixels in 80 steps is about 14 a step and
    // settles on the nearest page, while 400 in 6 is about 67 a step and goes one further. If a
    // pixel moves the strip one unit, -400 from page 0 is 0.73 of a page, so page 1 is nearest and
    // the flick ends on 2. Flicks at either end stay within the pages.
    const struct {
        const char* what;
        int from;
        float pixels;  // to the right; negative drags left
        int steps;
        int page;
    } cases[] = {
        {"slow drag left, page 2 nearest", 0, -1150, 80, 2},
        {"slow drag a little left stays", 1, -200, 20, 1},
        {"flick left, one beyond the nearest", 0, -400, 6, 2},
        {"flick left on the last page stays", 4, -150, 6, 4},
        {"flick right, one before the nearest", 2, 400, 6, 0},
        {"flick right on the first page stays", 0, 150, 6, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenTutorial();
        for (int i = 0; i < c.from; ++i) Click(tutorial->_nextButton.get());
        // The strip must be at rest before the drag, or the slide from the last click would add to
        // the distance.
        RunFor(0.4);
        Drag(ViewCentre(), {c.pixels, 0}, c.steps);
        ExpectOnPage(c.page);
        // Gives each case a fresh scene. Ending on SetUp leaves the fixture built for the TearDown
        // that gtest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(TutorialTest, ADragOffThePagesTurnsNothing) {
    OpenTutorial();
    // A point 120 pixels under the next button, outside the drag area. The same flick begun on the
    // pages would have turned to page 2.
    const Vec2 below =
        tutorial->_nextButton->gameObject()->rectTransform()->ScreenBounds().center() -
        Vec2(0, 120);
    Drag(below, {-400, 0}, 6);
    ExpectOnPage(0);
}

TEST_F(TutorialTest, ArrowsTurnThePagesAndStopAtTheEnds) {
    OpenTutorial();
    const std::vector<int> board = Read();
    // Unlike the next button, the arrows do not wrap: left on page 0 and right on page 4 stay put.
    const struct {
        KeyCode key;
        int page;
    } presses[] = {{KeyCode::LeftArrow, 0},  {KeyCode::RightArrow, 1}, {KeyCode::RightArrow, 2},
                   {KeyCode::LeftArrow, 1},  {KeyCode::RightArrow, 2}, {KeyCode::RightArrow, 3},
                   {KeyCode::RightArrow, 4}, {KeyCode::RightArrow, 4}};
    for (const auto& p : presses) {
        PressKey(p.key);
        ExpectOnPage(p.page);
    }
    EXPECT_EQ(Read(), board) << "the arrows do not swipe the board under the guide";
    Click(tutorial->_closeButton.get());
    RunFor(0.3);
    EXPECT_TRUE(driver->_isInputEnable) << "the board takes the arrows again";
}

TEST_F(TutorialTest, CloseButtonOrBackKeyEndsItAndTheNextOpeningStartsAtPageZero) {
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "button" : "back key");
        OpenTutorial();
        EXPECT_TRUE(Shown(tutorial));
        // The panel holds one back-key handler while open and must give it up on closing, or it
        // would go on catching the key.
        EXPECT_EQ(HandlerCount(Handler()), 1);
        Click(tutorial->_nextButton.get());
        Click(tutorial->_nextButton.get());
        ClearSounds();
        if (button)
            Click(tutorial->_closeButton.get());
        else
            PressBack();
        RunFor(0.3);
        EXPECT_TRUE(Hidden(tutorial));
        // Only the button clicks; the back key closes the panel silently.
        EXPECT_EQ(Sounds("UI_button"), button ? 1 : 0);
        EXPECT_EQ(HandlerCount(Handler()), 0);
        // The press that closed the tutorial must not also reach the play screen. The next one
        // must.
        EXPECT_EQ(playScreen->backs, 0);
        PressBack();
        EXPECT_EQ(playScreen->backs, 1) << "the back key goes to the play screen again";

        // It was closed on page 2, so reopening on page 0 shows that the page is reset.
        tutorial->SetOnUI();
        ExpectOnPage(0);
        TearDown();
        SetUp();
    }
}

TEST_F(TutorialTest, TheFirstGameOpensItOnceAfterHalfASecond) {
    StartGame(false);
    // Checks at 0.3 s and 0.6 s lie on either side of the half-second delay.
    RunFor(0.3);
    EXPECT_TRUE(Hidden(tutorial));
    EXPECT_FALSE(GameData::GetIsTutorialClear()) << "stored only when it opens";
    RunFor(0.3);
    EXPECT_TRUE(Shown(tutorial));
    EXPECT_TRUE(GameData::GetIsTutorialClear());
    EXPECT_EQ(Sounds("UI_popup"), 1);
    ExpectOnPage(0);

    // Closed, then the game restarts on the same scene: it stays closed.
    PressBack();
    RunFor(0.3);
    driver->RegenerateGame();
    // Well past the delay, so a second opening would have happened by now. The sequence check
    // below also rules out one still waiting.
    RunFor(1.0);
    EXPECT_TRUE(Hidden(tutorial));
    EXPECT_FALSE(driver->IsSequenceRunning("TutorialDelay"));
}

TEST_F(TutorialTest, ALaterGameNeverOpensIt) {
    StartGame(true);
    // Twice the opening delay, so a tutorial that was going to open would be showing.
    RunFor(1.0);
    EXPECT_TRUE(Hidden(tutorial));
    EXPECT_TRUE(GameData::GetIsTutorialClear());
}

}  // namespace
}  // namespace tg::test
