// The world scene headless, built by its registered builder: the clear sequence after a first
// win, the plain opening, the carousel and its swipe rule, the locked-country pop-up, the
// difficulty cards with the review rule, the continue question and the back key.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "app/AndroidBackButtonManager.h"
#include "app/PopupUIController.h"
#include "app/SpriteChangeController.h"
#include "engine/core/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/IdleFrameRate.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "scenes/GameScenes.h"
#include "scenes/InGameSceneSetup.h"
#include "scenes/WorldScene.h"
#include "support/EngineFixture.h"
#include "ui/panels/GiftUIController.h"
#include "ui/panels/MissionUIController.h"
#include "ui/panels/SettingUIController.h"
#include "world/CountryController.h"
#include "world/DifficultySelectItemController.h"
#include "world/DifficultySelectUIController.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"
#include "world/WorldUIController.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

// Fixture for the world scene without a picture. A test writes progress with SetRecord, opens the
// scene with Return, then drives it with clicks, keys or pointer input and lets time pass with
// RunFor or Frames before reading the controllers. Progress, login kind and the run flag live in
// GameData, outside the scene, so they must be in place before the scene loads, and a test may
// load it several times in a row.
class WorldSceneTest : public test::EngineFixture {
protected:
    // The base fixture comes up first, then the statics this scene depends on are put into a known
    // state. Without this, a flag raised by one test would change which opening the next one gets.
    void SetUp() override {
        EngineFixture::SetUp();
        // At a height of 1334 one canvas unit is one pixel, so the pointer positions in the tests
        // below can be written in canvas units. Changing this size moves the places they press.
        Screen::SetSize(750, 1334);
        test::InGameSceneSetup::ResetRecord();
        // Down means the program has just started; Return raises it to stand for coming back from
        // a game. The logo test relies on finding it down here.
        GameData::_isFirstLanchingAction = false;
        // CountEvents reads the recent list from its start, so events left over from an earlier
        // test would be counted too.
        Analytics::ClearRecent();
        UrlOpener::ClearLastOpened();
    }
    // Lowers the run flag before the base fixture goes down, so the flag never outlives the test.
    // The panel test also calls this by hand between its cases.
    void TearDown() override {
        GameData::_isFirstLanchingAction = false;
        EngineFixture::TearDown();
    }
    // Progress by country, and the game last started.
    static void SetRecord(DifficultyState egypt, DifficultyState usa, DifficultyState china,
                          Country country = Country::Egypt,
                          DifficultyState difficulty = DifficultyState::Normal) {
        // The order is Egypt, USA, China, the same order as the Country values, because the rest
        // of the fixture uses a Country cast to a number as the index.
        GameData::_playerStat->_countryDifficulty = {egypt, usa, china};
        GameData::_playerStat->_selectedCountry = country;
        GameData::_playerStat->_selectedDifficulty = difficulty;
    }
    // The scene as it opens on a return from a game, after its first frame.
    WorldScene::Parts Return(bool isClearAction, Enums::LogInType login = Enums::LogInType::Guest) {
        // These three values are set before the load because the opening chooses its sequence from
        // them. Set after it, they would come too late for the first frame, which Return has
        // already run.
        GameData::SetLogInType(login);
        GameData::_isFirstLanchingAction = true;
        GameData::SetIsClearAction(isClearAction);
        RegisterGameScenes();
        SceneManager::LoadScene(kWorldScene);
        // The parts are collected from the controllers' static instances after the load, so they
        // belong to the scene just built. Tests that call Return in a loop take a new set on each
        // pass.
        WorldScene::Parts parts;
        parts.world = WorldManager::_instance;
        parts.main = WorldMainUIController::_instance;
        parts.cards = DifficultySelectUIController::_instance;
        parts.frame = WorldUIController::_instance;
        parts.mainCamera = Camera::main();
        // One frame lets the opening begin, so the times given to RunFor in the tests count from
        // just after that frame.
        Frames(1);
        return parts;
    }
    // The Country value is the index into the island list, so Egypt is 0, USA 1 and China 2.
    static CountryController* Island(const WorldScene::Parts& parts, Country country) {
        return parts.world->_country[static_cast<std::size_t>(country)];
    }
    // Which landmarks and markers of an island are shown, as "LLM" (landmark, landmark,
    // marker) with "-" for a place showing neither.
    static std::string Places(const WorldScene::Parts& parts, Country country) {
        // A place showing both its landmark and its marker gives '2', which no test expects, so a
        // marker left standing under a landmark fails the comparison. With the first landmark
        // built and two markers left, the result is "LMM".
        std::string out;
        for (std::size_t j = 0; j < 3; ++j) {
            const bool landmark = Island(parts, country)->_landmarkObj[j]->activeSelf();
            const bool marker = Island(parts, country)->_medalObj[j]->activeSelf();
            out += landmark && marker ? '2' : landmark ? 'L' : marker ? 'M' : '-';
        }
        return out;
    }
    // Adds each comparison as 0 or 1, so the result is the number of events with this name since
    // SetUp cleared the list.
    static int CountEvents(const std::string& name) {
        int n = 0;
        for (const AnalyticsEvent& e : Analytics::Recent()) n += e.name == name;
        return n;
    }
    // The instance is tested first because it may be null. Being active in the hierarchy is what
    // counts: a pop-up whose parent is hidden is reported as closed.
    static bool PopupOpen() {
        return PopupUIController::_instance &&
               PopupUIController::_instance->gameObject()->activeInHierarchy();
    }
    static bool InPlayScene() { return SceneManager::GetActiveScene()->name() == "InGameScene"; }
    // Reads through the instance without a null test, as does PopupTitle, so a test should first
    // assert PopupOpen.
    static std::string PopupText() { return PopupUIController::_instance->_scriptText->text(); }
    static std::string PopupTitle() { return PopupUIController::_instance->_titleText->text(); }
};

// Follows the whole clear sequence on one running clock: the checks fall at about 1.2, 2.7, 3.7,
// 6.7 and 9.3 seconds after the first frame. Changing one RunFor shifts the moments of all the
// checks after it.
TEST_F(WorldSceneTest, FirstNormalClearInEgyptDropsItsLandmarkAndOpensTheUsa) {
    // The play scene raised Egypt to Expert and opened the USA.
    SetRecord(DifficultyState::Expert, DifficultyState::Normal, DifficultyState::None);
    const WorldScene::Parts parts = Return(true);
    // The flag is already down after one frame: the opening uses it up, so loading the world again
    // would not replay the clear.
    EXPECT_FALSE(GameData::GetIsClearAction());
    EXPECT_EQ(CountEvents("clear_event"), 1);
    // Takes the newest event, so nothing else may be logged after the clear during the first
    // frame. The event says "normal" although Egypt's progress already stands at Expert: it
    // reports the game that was won, not what the win opened.
    const AnalyticsEvent& clear = Analytics::Recent().back();
    EXPECT_EQ(clear.parameters, (std::vector<std::pair<std::string, std::string>>{
                                    {"country", "egypt"}, {"difficulty", "normal"}}));
    // The new landmark waits above its place; the marker stands until it lands.
    EXPECT_EQ(Places(parts, Country::Egypt), "MMM");
    EXPECT_EQ(Places(parts, Country::USA), "MMM");
    EXPECT_EQ(Places(parts, Country::China), "MMM");
    EXPECT_TRUE(Debug::RecentContains("StartAction"));

    // The camera goes to the landmark's place, on the left of the island.
    RunFor(1.2);
    // Taken 1.2 seconds in, before the move's full time is over, which is why the tolerance is
    // wider here than for the landed landmark. The negative x is the side of the first landmark.
    const Vec3 camera = parts.mainCamera->transform()->position();
    EXPECT_NEAR(camera.x, -WorldManager::kDifficultyCameraSide, 0.05f);
    EXPECT_NEAR(camera.z, -WorldManager::kDifficultyCameraBack, 0.05f);

    // It lands after the camera's second and a half, and the island springs back.
    RunFor(1.5);
    // About 2.7 seconds in. Only the first place of Egypt has changed from marker to landmark; the
    // USA must still show its three markers, since opening a country builds nothing there.
    EXPECT_EQ(Places(parts, Country::Egypt), "LMM");
    EXPECT_EQ(Places(parts, Country::USA), "MMM");
    EXPECT_NEAR(Island(parts, Country::Egypt)->_landmarkObj[0]->transform()->localPosition().y,
                0.0f, 1e-3f);
    RunFor(1.0);
    // The island itself is pushed by the landing, so its own height is checked separately from the
    // landmark's local height, which is measured within the island.
    EXPECT_NEAR(Island(parts, Country::Egypt)->transform()->position().y,
                CountryController::kRestHeight, 0.02f);

    // Back to the world view, then the carousel steps on to the USA and unlocks it.
    RunFor(3.0);
    // The stored country must follow the carousel. If only the index moved, the map and the saved
    // selection would name different countries.
    EXPECT_EQ(parts.main->_selectedCountryIndex, 1);
    EXPECT_EQ(GameData::_playerStat->_selectedCountry, Country::USA);
    EXPECT_FALSE(parts.main->_countrySelectButton->interactable()) << "the unlock plays";
    // The button comes back once the unlock has finished, by about 9.3 seconds in all. Until then
    // a press could open the cards in the middle of the sequence.
    RunFor(2.6);
    EXPECT_TRUE(parts.main->_countrySelectButton->interactable());
    // Counted again at the end, because the long sequence must not log the same clear a second
    // time.
    EXPECT_EQ(CountEvents("clear_event"), 1);
    // Nothing was stored to continue.
    EXPECT_FALSE(PopupOpen());
}

// Master in Egypt means Normal and Expert are already won, so two landmarks stand from the first
// frame and none waits in the air. With the clear flag down no event is logged and the select
// button is free after one second.
TEST_F(WorldSceneTest, ARepeatedClearOpensWithThePlainSequence) {
    SetRecord(DifficultyState::Master, DifficultyState::Normal, DifficultyState::None);
    const WorldScene::Parts parts = Return(false);
    EXPECT_EQ(Places(parts, Country::Egypt), "LLM");
    EXPECT_EQ(Places(parts, Country::USA), "MMM");
    RunFor(1.0);
    EXPECT_EQ(CountEvents("clear_event"), 0);
    EXPECT_TRUE(parts.main->_countrySelectButton->interactable());
    EXPECT_EQ(parts.main->_selectedCountryIndex, 0);
    // The world view is reached and stays.
    RunFor(1.0);
    // The camera is compared with the idle place as a whole distance, so a drift along any axis
    // shows up.
    const Vec3 idle = parts.world->_mainCamIdleTransform->position();
    EXPECT_LT(glm::length(parts.mainCamera->transform()->position() - idle), 0.01f);
}

// Loads the scene by hand instead of through Return, which would raise the run flag and so skip
// the logo this test is about.
TEST_F(WorldSceneTest, ALaterStartShowsTheLogoAndThenTheWorld) {
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    GameData::SetLogInType(Enums::LogInType::Guest);
    RegisterGameScenes();
    SceneManager::LoadScene(kWorldScene);
    Frames(1);
    // The opening raises the flag itself, so the next load of the world in the same run counts as
    // a return.
    EXPECT_TRUE(GameData::_isFirstLanchingAction);
    EXPECT_TRUE(WorldUIController::_instance->_logoUI->activeInHierarchy());
    EXPECT_EQ(WorldMainUIController::_instance->_swipeImage->gameObject()->activeSelf(), false);
    // Five seconds leave room for the logo and the opening after it; the swipe area stays hidden
    // until both are over.
    RunFor(5.0);
    EXPECT_TRUE(WorldMainUIController::_instance->_swipeImage->gameObject()->activeSelf())
        << "the selection is shown once the opening ends";
}

TEST_F(WorldSceneTest, AReturnBeforeAnyLoginSkipsTheLogo) {
    // A return is told by the run flag, whatever the login kind says.
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    // A login kind of None is the case that could be mistaken for a fresh start. The raised run
    // flag has to win, so the logo stays hidden and the selection appears within a second.
    Return(false, Enums::LogInType::None);
    EXPECT_FALSE(WorldUIController::_instance->_logoUI->activeInHierarchy());
    RunFor(1.0);
    EXPECT_TRUE(WorldMainUIController::_instance->_swipeImage->gameObject()->activeSelf());
}

// Checks two ways of moving the carousel: the arrow buttons, which stop at index 0 and 2, and the
// release of a swipe, which steps when the last movement is larger than 20 units.
TEST_F(WorldSceneTest, TheCarouselStopsAtItsEndsAndTheSwipeStepsBeyondItsLimit) {
    SetRecord(DifficultyState::Normal, DifficultyState::Normal, DifficultyState::Normal);
    const WorldScene::Parts parts = Return(false);
    RunFor(1.5);
    WorldMainUIController* main = parts.main;
    struct Step {
        int from;
        bool right;
        int to;
    };
    // The first and third rows press outwards at an end and must stay put; the other two step
    // inwards by one. From 2, right gives 2 and left gives 1.
    for (const Step& s :
         {Step{0, false, 0}, Step{0, true, 1}, Step{2, true, 2}, Step{2, false, 1}}) {
        // Writes the index without moving the map, so the click starts from the wanted country
        // whatever the previous row left behind. The two seconds after it give the map time to
        // reach its new place.
        main->_selectedCountryIndex = s.from;
        (s.right ? main->_rightButton : main->_leftButton)->onClick().Invoke();
        EXPECT_EQ(main->_selectedCountryIndex, s.to) << s.from << (s.right ? " right" : " left");
        EXPECT_EQ(GameData::_playerStat->_selectedCountry, static_cast<Country>(s.to));
        RunFor(2.0);
        EXPECT_NEAR(Island(parts, static_cast<Country>(s.to))->transform()->position().x, 0, 0.01f)
            << "the country is centred again";
    }
    // A last movement of exactly the limit settles on the nearest island; one unit more steps.
    struct Release {
        float deltaX;
        int to;
    };
    // The limit itself does not step: 20 and -20 stay on 1, while 21 goes to 2 and -21 to 0. A
    // positive movement leads to the later country, a negative one to the earlier.
    for (const Release& r : {Release{20, 1}, Release{-20, 1}, Release{21, 2}, Release{-21, 0}}) {
        // Both the index and the map go back to the USA before each release, since the earlier
        // ones may have ended on another island.
        main->_selectedCountryIndex = 1;
        parts.world->SetFocusingCountry(Country::USA);
        RunFor(2.0);
        // The movement is written straight into the controller, so the value at the limit is exact
        // and does not depend on turning pixels into canvas units.
        main->_deltaX = r.deltaX;
        main->OnDragEnd();
        RunFor(2.0);
        EXPECT_EQ(parts.world->GetNearestCountry(), r.to) << r.deltaX;
    }
}

// The steps build on each other from Egypt: 1, 2, 2, 1, 0. The repeated move at 2 shows that
// pushing against the end leaves both the country and the arrows as they were.
TEST_F(WorldSceneTest, TheArrowsHideAtTheEndsOfTheCarousel) {
    SetRecord(DifficultyState::Normal, DifficultyState::Normal, DifficultyState::Normal);
    const WorldScene::Parts parts = Return(false);
    RunFor(1.5);
    WorldMainUIController* main = parts.main;
    struct Step {
        void (WorldMainUIController::*move)();
        int country;
        bool left, right;
    };
    for (const Step& s : {Step{&WorldMainUIController::MoveRightCountry, 1, true, true},
                          Step{&WorldMainUIController::MoveRightCountry, 2, true, false},
                          Step{&WorldMainUIController::MoveRightCountry, 2, true, false},
                          Step{&WorldMainUIController::MoveLeftCountry, 1, true, true},
                          Step{&WorldMainUIController::MoveLeftCountry, 0, false, true}}) {
        (main->*s.move)();
        Frames(1);
        SCOPED_TRACE(s.country);
        // An assertion that ends the test, because the next step starts from this country and its
        // results would mean nothing after a wrong one.
        ASSERT_EQ(main->_selectedCountryIndex, s.country);
        EXPECT_EQ(main->_leftButton->gameObject()->activeSelf(), s.left);
        EXPECT_EQ(main->_rightButton->gameObject()->activeSelf(), s.right);
    }
}

TEST_F(WorldSceneTest, ADragMeasuresCanvasUnitsOnTheScreenAsItIsNow) {
    SetRecord(DifficultyState::Normal, DifficultyState::Normal, DifficultyState::Normal);
    const WorldScene::Parts parts = Return(false);
    RunFor(1.5);
    WorldMainUIController* main = parts.main;
    // The window grows to twice its pixels, and to a landscape shape: 30 units are 60 pixels.
    for (auto [w, h] : {std::pair{1500, 2668}, std::pair{2000, 1334}}) {
        Screen::SetSize(w, h);
        // The scale follows the height alone. At 1500 x 2668 it is 2, so the pointer goes from 800
        // to 860; at 2000 x 1334 it is 1, so it goes from 400 to 430. Both are 30 units, however
        // wide the screen is.
        const float perUnit = static_cast<float>(h) / 1334.0f;
        Input::FeedPointerMove({400.0f * perUnit, 600.0f});
        main->OnBeginDrag();
        Input::FeedPointerMove({430.0f * perUnit, 600.0f});
        main->OnDrag();
        // The sign is the opposite of the pointer's: moving right gives -30, which on release
        // would lead to the earlier country.
        EXPECT_NEAR(main->_deltaX, -30.0f, 0.01f) << w << "x" << h;
    }
    Screen::SetSize(750, 1334);
}

TEST_F(WorldSceneTest, GetNearestCountryPrefersTheEarlierIslandOnATie) {
    SetRecord(DifficultyState::Normal, DifficultyState::Normal, DifficultyState::Normal);
    const WorldScene::Parts parts = Return(false);
    RunFor(1.5);
    // Halfway between Egypt and the USA.
    parts.world->_worldAnchor->SetLocalPosition(
        Vec3(WorldManager::kStartTargetPos.x - WorldScene::kIslandSpacing / 2, 0, -10));
    // The target is moved along with the anchor, so the map is at rest on the halfway point and
    // does not ease away from it. Egypt and the USA are then equally far, and index 0 must win.
    parts.world->_targetPos = parts.world->_worldAnchor->localPosition();
    EXPECT_EQ(parts.world->GetNearestCountry(), 0);
}

TEST_F(WorldSceneTest, ALockedCountryExplainsWhatOpensIt) {
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    const WorldScene::Parts parts = Return(false);
    RunFor(1.5);
    // Stepping onto a locked country is allowed; the refusal comes when it is selected. The text
    // then names the country before it, whose Normal game opens this one.
    parts.main->MoveRightCountry();
    parts.main->_countrySelectButton->onClick().Invoke();
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "Locked");
    EXPECT_EQ(PopupText(), "Clear Egypt on Normal to unlock USA.");
    // There is nothing to decide here, so the pop-up has no cancel button, unlike the quit and
    // continue questions.
    EXPECT_FALSE(PopupUIController::_instance->_cancelButton->gameObject()->activeSelf());
    EXPECT_FALSE(DifficultySelectUIController::_instance->gameObject()->activeSelf());
}

// Covers both ends of progress. It decides the landmark count, which card is centred and which
// side the camera stands on: at Normal card 0 and the left, at AllClear card 2 and the right.
TEST_F(WorldSceneTest, TheCardsShowProgressAtNormalAndAtAllClear) {
    struct Case {
        DifficultyState state;
        const char* found;
        int centred;
        std::array<const char*, 3> looks;  // per card: open, locked or cleared
        float cameraX;
    };
    for (const Case& c : {Case{DifficultyState::Normal,
                               "Landmarks built: 0/3",
                               0,
                               {"open", "locked", "locked"},
                               -WorldManager::kDifficultyCameraSide},
                          Case{DifficultyState::AllClear,
                               "Landmarks built: 3/3",
                               2,
                               {"cleared", "cleared", "cleared"},
                               WorldManager::kDifficultyCameraSide}}) {
        SetRecord(c.state, DifficultyState::Normal, DifficultyState::None);
        const WorldScene::Parts parts = Return(false);
        RunFor(1.5);
        parts.main->_countrySelectButton->onClick().Invoke();
        RunFor(1.2);
        DifficultySelectUIController* cards = parts.cards;
        ASSERT_TRUE(cards->gameObject()->activeSelf());
        EXPECT_EQ(cards->_findText->text(), c.found);
        EXPECT_EQ(cards->_selectedIndex, c.centred);
        for (std::size_t i = 0; i < 3; ++i) {
            const DifficultySelectItemController* card = cards->_difficultyItemUI[i];
            // The locked ribbon is looked at first and the cleared one second; a card showing
            // neither is open to play.
            const std::string look = card->_lockedRibbon->activeSelf()    ? "locked"
                                     : card->_clearedRibbon->activeSelf() ? "cleared"
                                                                          : "open";
            EXPECT_EQ(look, c.looks[i]) << i;
        }
        EXPECT_NEAR(parts.mainCamera->transform()->position().x, c.cameraX, 0.02f);
        EXPECT_FALSE(parts.main->_swipeImage->gameObject()->activeSelf());
        // The back key closes the cards and shows the selection again.
        Input::FeedKey(KeyCode::Escape, true);
        Frames(1);
        Input::FeedKey(KeyCode::Escape, false);
        RunFor(1.0);
        EXPECT_FALSE(cards->gameObject()->activeSelf());
        EXPECT_TRUE(parts.main->_swipeImage->gameObject()->activeSelf());
        EXPECT_FALSE(PopupOpen()) << "the back key closed the cards, not the scene";
    }
}

TEST_F(WorldSceneTest, TheRewardLinesNameWhatAClearBrings) {
    SetRecord(DifficultyState::Normal, DifficultyState::Normal, DifficultyState::Normal);
    const WorldScene::Parts parts = Return(false);
    RunFor(1.5);
    struct Case {
        Country country;
        std::size_t card;
        std::vector<std::string> lines;
    };
    // Egypt's first card opens both the next country and the next difficulty. China is the last
    // country, so its first card opens a difficulty only, and the third card of the USA leaves
    // just the landmark line.
    for (const Case& c :
         {Case{Country::Egypt, 0, {"Unlocks USA", "Unlocks Expert in Egypt"}},
          Case{Country::China, 0, {"Unlocks Expert in China"}},
          Case{Country::USA, 1, {"Unlocks Master in USA"}}, Case{Country::USA, 2, {}}}) {
        parts.cards->SetOnUI(c.country);
        const DifficultySelectItemController* card = parts.cards->_difficultyItemUI[c.card];
        std::size_t shown = 0;
        for (const Text* line : card->_rewardText) shown += line->gameObject()->activeSelf();
        // The lines above, then the landmark line.
        ASSERT_EQ(shown, c.lines.size() + 1) << CountryName(c.country) << " card " << c.card;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(card->_rewardText[i]->text(), c.lines[i]);
        EXPECT_EQ(card->_rewardText[c.lines.size()]->text().find('*'), std::string::npos);
        // The cards are closed and given half a second before the next case opens them for another
        // country.
        parts.cards->CloseUI();
        RunFor(0.5);
    }
}

TEST_F(WorldSceneTest, ADragOnACardMovesTheStripAndATapOnASideCardCentresIt) {
    // The cards' middle stands 215 units below the screen's; the play button 345 below that.
    struct Start {
        const char* where;
        // Screen pixels with y growing upwards. The screen's middle is at 667, so the play button
        // is at 667 - 215 - 345 = 107.
        Vec2 at;
    };
    for (const Start& start :
         {Start{"the card's middle", {375, 600}}, Start{"the play button", {375, 107}}}) {
        SCOPED_TRACE(start.where);
        SetRecord(DifficultyState::Expert, DifficultyState::None, DifficultyState::None);
        const WorldScene::Parts parts = Return(false);
        RunFor(1.5);
        parts.cards->SetOnUI(Country::Egypt);
        RunFor(1);
        // At Expert the cards open on index 1. The strip is then moved back to card 0, so that the
        // drag to the left has a card to move on to.
        ASSERT_EQ(parts.cards->_selectedIndex, 1);
        parts.cards->SelectCard(0);
        RunFor(0.5);

        Input::FeedPointerDown(start.at);
        Frames(1);
        // Six moves of 50 add up to 300 units, with a frame after each one so that the strip sees
        // a continuous drag. The finger goes from x = 375 to 75 and is lifted where the last move
        // left it.
        for (int step = 1; step <= 6; ++step) {
            Input::FeedPointerMove(start.at - Vec2(50.0f * static_cast<float>(step), 0));
            Frames(1);
        }
        Input::FeedPointerUp(start.at - Vec2(300, 0));
        Frames(1);
        RunFor(0.5);
        EXPECT_EQ(parts.cards->_selectedIndex, 1) << "the next card came to the middle";
        // The anchor moves against the index: card 1 is centred at minus one card spacing, and
        // card 0 at 0.
        EXPECT_NEAR(parts.cards->_difficultyUIAnchor->anchoredPosition().x,
                    -DifficultySelectUIController::kCardSpacing, 1.0f);
        // Matters most for the drag that starts on the play button: a press that turns into a drag
        // must not count as a click when it is released.
        EXPECT_FALSE(InPlayScene()) << "a drag plays nothing";

        // The first card peeks in at the left edge; a tap there brings it back.
        Input::FeedPointerDown({30, 650});
        Frames(1);
        Input::FeedPointerUp({30, 650});
        Frames(1);
        RunFor(0.5);
        EXPECT_EQ(parts.cards->_selectedIndex, 0);
        EXPECT_NEAR(parts.cards->_difficultyUIAnchor->anchoredPosition().x, 0.0f, 1.0f);
        EXPECT_FALSE(InPlayScene());
    }
}

// With Egypt at Normal, the third card is two steps ahead. The text names Expert, the difficulty
// just before Master, and not the Normal game the player would have to win first.
TEST_F(WorldSceneTest, PlayingALockedCardExplainsAndStartsNothing) {
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    const WorldScene::Parts parts = Return(false);
    RunFor(1.5);
    parts.cards->SetOnUI(Country::Egypt);
    parts.cards->_difficultyItemUI[2]->PlayButtonEvent();
    Frames(2);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupText(), "Clear Expert first to unlock Master.");
    EXPECT_FALSE(InPlayScene());
}

// The stored review string carries the rule from press to press: the first press writes "Review"
// and plays, the second writes the game's version and asks, the third finds that version and
// plays.
TEST_F(WorldSceneTest, TheReviewIsAskedOnceAVersionOnTheSecondQualifyingPress) {
    // The last game was Egypt Expert, so every press below goes through the review rule.
    auto press = [&] {
        // The record is written anew before each press, so all three start from the same last
        // game. The review string is left alone, because its change from one press to the next is
        // what is being tested.
        SetRecord(DifficultyState::Expert, DifficultyState::None, DifficultyState::None,
                  Country::Egypt, DifficultyState::Expert);
        const WorldScene::Parts parts = Return(false);
        RunFor(1.5);
        parts.cards->SetOnUI(Country::Egypt);
        parts.cards->_difficultyItemUI[1]->PlayButtonEvent();
        Frames(1);
    };
    press();
    EXPECT_EQ(GameData::GetReviewVersionString(), "Review");
    EXPECT_TRUE(InPlayScene()) << "the first press starts the game";
    EXPECT_EQ(GameData::GetSelectedDifficulty(Country::Egypt), DifficultyState::Expert);

    press();
    ASSERT_FALSE(InPlayScene());
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupTitle(), "Enjoying Terraglob?");
    // The version is stored as soon as the question appears, before it is answered, so it is not
    // asked again for this version whatever the player chooses.
    EXPECT_EQ(GameData::GetReviewVersionString(), DifficultySelectItemController::GameVersion());
    PopupUIController::_instance->_okButton->onClick().Invoke();
    Frames(2);
    EXPECT_EQ(UrlOpener::LastOpened(), DifficultySelectItemController::StorePageUrl());
    EXPECT_FALSE(InPlayScene()) << "Yes opens the store and starts nothing";

    press();
    EXPECT_TRUE(InPlayScene()) << "asked once for this version";
}

TEST_F(WorldSceneTest, EgyptNormalAfterEgyptNormalSkipsTheReviewRule) {
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    // Puts the string one step before the question. If this press went through the rule it would
    // ask and store the version; the started game and the unchanged string show that it did not.
    GameData::SetReviewVersionString("Review");
    const WorldScene::Parts parts = Return(false);
    RunFor(1.5);
    parts.cards->SetOnUI(Country::Egypt);
    parts.cards->_difficultyItemUI[0]->PlayButtonEvent();
    Frames(1);
    EXPECT_TRUE(InPlayScene());
    EXPECT_EQ(GameData::GetReviewVersionString(), "Review");
}

TEST_F(WorldSceneTest, AStoredGameIsOfferedAfterTheOpening) {
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    // One stored entry of 16 values, with one score to go with it, is enough for the question to
    // be raised.
    GameData::_prevData->_prevRideIndexList = {std::vector<std::int32_t>(16, 0)};
    GameData::_prevData->_prevScoreList = {0};
    Return(false);
    // The question must come after the opening: not yet at 0.9 seconds, but there by 1.2. Asked
    // sooner, it would cover the opening.
    RunFor(0.9);
    EXPECT_FALSE(PopupOpen());
    RunFor(0.3);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(PopupText(), "You have an unfinished game. Continue where you left off?");
    // No: the stored game is given up.
    PopupUIController::_instance->_cancelButton->onClick().Invoke();
    Frames(1);
    // Refusing empties the stored list, so the next opening finds nothing to offer.
    EXPECT_TRUE(GameData::_prevData->_prevRideIndexList.empty());
}

// Opens the world at a given time with a given stored end. A window that has ended sets the count
// to 0 and gets the next seven o'clock as its end: today's up to and including 19:00, tomorrow's
// after it. At 19:05 that is tomorrow's, at 00:30 the same day's.
TEST_F(WorldSceneTest, TheGiftWindowEndsEachDayAtSevenInTheEvening) {
    struct Case {
        DateTime stored, now;
        int countAfter;
        DateTime next;
    };
    // Midnight of the day, so adding hours to it gives the time of day directly.
    const DateTime today = DateTime::FromParts(2026, 12, 22);
    for (const Case& c : {
             Case{today.AddHours(18).AddMinutes(59), today.AddHours(19).AddMinutes(5), 0,
                  today.AddDays(1).AddHours(19)},
             Case{today.AddDays(-1).AddHours(19), today.AddHours(18), 0, today.AddHours(19)},
             // Inside the window: the count stays.
             Case{today.AddHours(19), today.AddHours(18), 4, today.AddHours(19)},
             // An ended window seen a minute before seven, and at seven sharp: today's seven.
             Case{today.AddDays(-1).AddHours(19), today.AddHours(18).AddMinutes(59), 0,
                  today.AddHours(19)},
             Case{today.AddDays(-1).AddHours(19), today.AddHours(19), 0, today.AddHours(19)},
             // Across midnight: the window that ended at seven yesterday gives way to today's.
             Case{today.AddDays(-1).AddHours(19), today.AddMinutes(30), 0, today.AddHours(19)},
             Case{today.AddHours(19), today.AddHours(23).AddMinutes(59), 0,
                  today.AddDays(1).AddHours(19)},
             // A stored end in the future (a clock set back) is kept until it passes.
             Case{today.AddDays(3).AddHours(19), today.AddHours(12), 4,
                  today.AddDays(3).AddHours(19)},
         }) {
        // Clock, count and stored end are in place before the load, because the window is examined
        // while the world opens. The count starts at 4, so 0 afterwards means a new window and 4
        // means the old one was kept.
        Clock::Set(c.now);
        GameData::SetAdGiftCount(4);
        GameData::SetAdGiftRefreshTime(c.stored);
        SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
        Return(false);
        EXPECT_EQ(GameData::GetAdGiftCount(), c.countAfter) << c.now.ToString();
        EXPECT_EQ(GameData::GetAdGiftRefreshTime(), c.next) << c.now.ToString();
    }
}

TEST_F(WorldSceneTest, TheGiftButtonOpensThePanelAndANewWindowFreesEveryGift) {
    const DateTime today = DateTime::FromParts(2026, 12, 22);
    // Two seconds before the window ends, so that the end falls while the panel is open. With five
    // gifts taken none is left, and the panel shows the remaining time instead.
    Clock::Set(today.AddHours(18).AddMinutes(59).AddSeconds(58));
    GameData::SetAdGiftCount(5);
    GameData::SetAdGiftRefreshTime(today.AddHours(19));
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    const WorldScene::Parts parts = Return(false);
    GiftUIController* gifts = GiftUIController::_instance;
    ASSERT_NE(gifts, nullptr);
    parts.main->_adGiftButton->onClick().Invoke();
    Frames(1);
    EXPECT_TRUE(gifts->gameObject()->activeInHierarchy());
    EXPECT_TRUE(gifts->_remainTimeObj->activeSelf());
    EXPECT_EQ(gifts->_remainTime->text(), "00:00:02");
    for (Button* b : gifts->_giftButton) EXPECT_FALSE(b->interactable());
    // The window ends while the panel is open: the count goes back to 0 behind it...
    RunFor(3.5);
    EXPECT_EQ(GameData::GetAdGiftCount(), 0);
    EXPECT_EQ(GameData::GetAdGiftRefreshTime(), today.AddDays(1).AddHours(19));
    // ... and the next opening shows every gift free again.
    gifts->CloseUI();
    RunFor(0.5);
    parts.main->_adGiftButton->onClick().Invoke();
    Frames(1);
    for (Button* b : gifts->_giftButton) EXPECT_TRUE(b->interactable());
    EXPECT_TRUE(gifts->_iconImageObj->activeSelf());
    EXPECT_FALSE(gifts->_remainTimeObj->activeSelf());
}

TEST_F(WorldSceneTest, TheGiftBadgeCountsTheGiftsLeft) {
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    const WorldScene::Parts parts = Return(false);
    Transform* notice = parts.main->_adGiftButton->transform()->Find("Notice");
    // The badge shows what is left of five: with 5 taken nothing remains and it hides, with 2
    // taken it shows 5 - 2 = 3.
    for (auto [taken, shown, text] : {std::tuple{5, false, ""}, std::tuple{2, true, "3"}}) {
        GameData::SetAdGiftCount(taken);
        // The badge is brought up to date by hand here, right after the count has been changed.
        parts.main->SetGiftNotiUIState();
        EXPECT_EQ(notice->gameObject()->activeSelf(), shown) << taken;
        if (shown) {
            EXPECT_EQ(notice->Find("Set/Text_Count")->gameObject()->GetComponent<Text>()->text(),
                      text);
        }
    }
}

// A finished mission takes precedence over the count. Two active missions below their goal of 5
// give sprite 0 and "2"; as soon as one stands at 5 of 5 the badge changes to sprite 1 and shows
// no number, even with three active.
TEST_F(WorldSceneTest, TheMissionBadgeCountsActiveMissionsOrShowsARewardReady) {
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    const WorldScene::Parts parts = Return(false);
    Transform* notice = parts.main->_missionButton->transform()->Find("Notice");
    struct Slot {
        bool active;
        int progress;
    };
    struct Case {
        std::array<Slot, 3> slots;
        bool shown;
        int sprite;
        const char* count;
    };
    for (const Case& c : {Case{{{{false, 0}, {false, 0}, {false, 0}}}, false, 0, ""},
                          Case{{{{true, 1}, {true, 0}, {false, 0}}}, true, 0, "2"},
                          Case{{{{true, 5}, {true, 0}, {true, 2}}}, true, 1, ""}}) {
        for (int i = 0; i < 3; ++i) {
            const Slot& slot = c.slots[static_cast<std::size_t>(i)];
            // The mission type marks a slot as used or free: None makes it inactive, and its
            // progress then plays no part in the badge.
            GameData::SetMissionType(
                i, slot.active ? Enums::MissionType::PlayOneTime : Enums::MissionType::None);
            GameData::SetMaxMissionProgress(i, 5);
            GameData::SetMissionProgress(i, slot.progress);
        }
        parts.main->SetMissionNotiUIState();
        EXPECT_EQ(notice->gameObject()->activeSelf(), c.shown);
        // A hidden badge has no sprite or text worth checking; they may still hold what an earlier
        // state left there.
        if (!c.shown) continue;
        EXPECT_EQ(parts.main->_notiImage->_spriteIndex, c.sprite);
        EXPECT_EQ(parts.main->_notiCountText->text(), c.count);
    }
}

TEST_F(WorldSceneTest, TheKeyboardAloneReachesAGame) {
    SetRecord(DifficultyState::Normal, DifficultyState::Normal, DifficultyState::None);
    const WorldScene::Parts parts = Return(false);
    RunFor(1.5);
    // Holds the key for one frame, then waits 0.6 seconds so that the move or the opening cards
    // have settled before the next key.
    auto press = [&](KeyCode key) {
        Input::FeedKey(key, true);
        Frames(1);
        Input::FeedKey(key, false);
        RunFor(0.6);
    };
    press(KeyCode::RightArrow);
    EXPECT_EQ(parts.main->_selectedCountryIndex, 1);
    press(KeyCode::LeftArrow);
    EXPECT_EQ(parts.main->_selectedCountryIndex, 0);
    // The key that opens the cards is not also a press on the middle card.
    press(KeyCode::Return);
    ASSERT_TRUE(parts.cards->gameObject()->activeSelf());
    EXPECT_FALSE(InPlayScene());
    // A second, separate press on the opened cards plays the centred one, which is Normal in Egypt
    // after the step to the USA and back.
    press(KeyCode::Return);
    EXPECT_TRUE(InPlayScene());
}

// A screen open over the map takes the keys: the arrows and Enter under it move nothing.
TEST_F(WorldSceneTest, APanelOverTheMapKeepsTheKeysFromTheCarousel) {
    struct Case {
        const char* name;
        // A plain function pointer, called after the scene has been loaded. The panel's instance
        // is therefore looked up at that moment and not when the table is built.
        void (*open)();
    };
    const Case cases[] = {
        {"gifts", [] { GiftUIController::_instance->SetOnUI(); }},
        {"missions", [] { MissionUIController::_instance->SetOnUI(); }},
        {"settings", [] { SettingUIController::_instance->SetOnUI(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRecord(DifficultyState::Normal, DifficultyState::Normal, DifficultyState::None);
        const WorldScene::Parts parts = Return(false);
        RunFor(1.5);
        c.open();
        RunFor(0.5);
        // On the bare map the first key would move to index 1 and the second would open the cards,
        // so index 0 and closed cards show that neither key got through.
        for (KeyCode key : {KeyCode::RightArrow, KeyCode::Return}) {
            Input::FeedKey(key, true);
            Frames(1);
            Input::FeedKey(key, false);
            RunFor(0.6);
        }
        EXPECT_EQ(parts.main->_selectedCountryIndex, 0);
        EXPECT_FALSE(parts.cards->gameObject()->activeSelf());
        // Ends this case and sets up the next by hand, so no panel stays open for the following
        // one. The pair keeps the calls balanced: the framework's own TearDown then closes the
        // last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(WorldSceneTest, TheBackKeyAlwaysAsksWhetherToQuit) {
    SetRecord(DifficultyState::Normal, DifficultyState::None, DifficultyState::None);
    Return(false);
    RunFor(1.5);
    // Three rounds show that answering no leaves the question ready for the next press. The half
    // second lets the pop-up close, so that the next key reaches the scene and not a pop-up on its
    // way out.
    for (int press = 0; press < 3; ++press) {
        Input::FeedKey(KeyCode::Escape, true);
        Frames(1);
        Input::FeedKey(KeyCode::Escape, false);
        Frames(1);
        ASSERT_TRUE(PopupOpen()) << press;
        EXPECT_EQ(PopupTitle(), "Quit");
        PopupUIController::_instance->_cancelButton->onClick().Invoke();
        RunFor(0.5);
        EXPECT_FALSE(PopupOpen());
    }
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

// Left alone, the map is drawn at the idle rate while its sea goes on swelling; the first key
// brings the map's own rate back.
TEST_F(WorldSceneTest, LeftAloneTheMapIsDrawnLessOftenButTheSeaStillMoves) {
    SetRecord(DifficultyState::Normal, DifficultyState::Normal, DifficultyState::None);
    Return(false);
    RunFor(1.0);
    // Read after the opening, when the map has settled on its own rate. It must be above the idle
    // rate, or the checks below could not tell the two apart.
    const int ownRate = App::targetFrameRate();
    ASSERT_GT(ownRate, IdleFrameRate::kIdleRate);
    // One second more than the quiet time, with no input fed meanwhile, so the limit is clearly
    // passed.
    RunFor(IdleFrameRate::kQuietSeconds + 1.0);
    EXPECT_EQ(App::targetFrameRate(), IdleFrameRate::kIdleRate);
    GameObject* sea = GameObject::Find("Scenery/Sea");
    ASSERT_NE(sea, nullptr);
    // Two heights taken a second apart while idle: drawing less often must not stop the sea's
    // movement, which still depends on time passing.
    const float before = sea->transform()->localPosition().y;
    RunFor(1.0);
    EXPECT_NE(sea->transform()->localPosition().y, before) << "the sea stopped";
    Input::FeedKey(KeyCode::RightArrow, true);
    // A single frame after the key goes down is enough; the rate is back before the key is
    // released.
    Frames(1);
    Input::FeedKey(KeyCode::RightArrow, false);
    EXPECT_EQ(App::targetFrameRate(), ownRate);
}

}  // namespace
}  // namespace tg
