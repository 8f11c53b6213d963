// The settings, credits and terms screens in the two real scenes: opened from the pause panel
// and the world screen, the credits putting the scene's own screens away and the camera in its
// credits pose and back, the graphics level reaching the backdrop, and the terms before the
// intro of a first start on a Korean-language device.
#include <gtest/gtest.h>

#include "app/AndroidBackButtonManager.h"
#include "app/PopupUIController.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "scenes/GameScenes.h"
#include "scenes/InGameSceneSetup.h"
#include "scenes/WorldScene.h"
#include "ui/panels/CreditUIController.h"
#include "ui/panels/LogInUIController.h"
#include "ui/panels/SettingUIController.h"
#include "ui/panels/TermUIController.h"
#include "ui/play/InGamePauseUIController.h"
#include "ui/play/PlaySceneUIController.h"
#include "world/BackgroundManager.h"
#include "world/WorldMainUIController.h"
#include "world/WorldManager.h"

namespace tg {
namespace {

// Each test loads a real scene, presses its buttons with simulated clicks and lets simulated time
// run before it reads the result. The screens are reached through their static _instance pointers,
// which are valid only once a scene is loaded, so a load comes first in every test. GameData, the
// screen size and the device language are shared as well. That is why the tests that go through
// several cases call TearDown and SetUp between them.
class SettingsScenesTest : public test::InGameSceneSetup {
protected:
    void SetUp() override {
        InGameSceneSetup::SetUp();
        Screen::SetSize(750, 1334);
    }
    void TearDown() override {
        // nullopt removes the override, so a language chosen by one case cannot reach the next
        // case or test.
        DeviceInfo::OverrideSystemLanguage(std::nullopt);
        InGameSceneSetup::TearDown();
    }
    // A real press and release on the button's centre, once the panel's clip has settled.
    void Click(Button* button) {
        Frames(20);  // the appear clip has settled
        ClickCentre(button);
    }
    // Poses are compared within 0.01 units rather than exactly, because the camera arrives at them
    // by a move whose float result may be slightly off.
    static bool Near(const Vec3& a, const Vec3& b) { return glm::distance(a, b) < 1e-2f; }
    // The world scene as a first start (login kind None) or a return from a game finds it.
    void LoadWorld(bool isReturn) {
        // Set before the load, because the scene reads the flag while it starts. With false the
        // login kind then decides whether the intro may begin, as the last test shows for Guest
        // and None.
        GameData::_isFirstLanchingAction = isReturn;
        RegisterGameScenes();
        SceneManager::LoadScene(kWorldScene);
        Frames(1);
    }
    // The play scene with the settings open from the pause panel.
    void OpenSettingsFromPause() {
        // The wait at the end lets the change from the pause panel to the settings finish, so
        // callers can check at once which of the two is active.
        Load();
        Frames(1);
        InGamePauseUIController::_instance->SetOnUI();
        Click(InGamePauseUIController::_instance->_settingButton.get());
        RunFor(0.3);
    }
};

TEST_F(SettingsScenesTest, CreditsFromThePausePanelHideTheHudAndBringItBack) {
    OpenSettingsFromPause();
    SettingUIController* settings = SettingUIController::_instance;
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(Shown(settings));
    EXPECT_FALSE(InGamePauseUIController::_instance->gameObject()->activeSelf());
    PlaySceneUIController* hud = PlaySceneUIController::_instance;
    InGameCameraController* camera = InGameCameraController::_instance;
    // Taken before the credits open, as the reference both for the HUD having left and for its
    // exact return.
    const Vec2 hudTop = hud->_topUIAnchor->anchoredPosition();
    // Without this starting pose the later check that the camera came back would prove nothing.
    ASSERT_TRUE(Near(camera->CameraTransform()->localPosition(), camera->_inPlayCameraPos));

    Click(settings->_creditButton.get());
    // Long enough for the HUD's slide and the camera's move to end. A shorter wait would compare
    // positions taken halfway.
    RunFor(1.1);
    CreditUIController* credits = CreditUIController::_instance;
    EXPECT_TRUE(Shown(credits));
    EXPECT_FALSE(settings->gameObject()->activeSelf());
    EXPECT_NE(hud->_topUIAnchor->anchoredPosition(), hudTop) << "the HUD slid out";
    EXPECT_TRUE(Near(camera->CameraTransform()->localPosition(), camera->_creditCameraPos));

    Click(credits->_closeButton.get());
    RunFor(1.1);
    EXPECT_FALSE(credits->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(settings));
    // Exact equality, unlike the camera: a HUD that returned even slightly displaced would drift
    // further with each visit to the credits.
    EXPECT_EQ(hud->_topUIAnchor->anchoredPosition(), hudTop);
    EXPECT_TRUE(Near(camera->CameraTransform()->localPosition(), camera->_inPlayCameraPos));
}

// The same button is pressed once per step and each press moves on from the level before it, so
// the order of the steps matters. No extra time runs after a press, so a backdrop that changed
// only at the next scene load would fail.
TEST_F(SettingsScenesTest, GraphicsLevelReachesThePlayBackdropAtOnce) {
    OpenSettingsFromPause();
    const BackgroundManager* backdrop = BackgroundManager::_instance;
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(backdrop->_dirLight, nullptr);
    // The loop dereferences this second effect and the light, so a missing one has to stop the
    // test here.
    ASSERT_NE(backdrop->_postProcess[1], nullptr);
    struct Step {
        LightShadows shadows;
        bool secondEffect;
    };
    // Shadows and the second effect change separately: the first press gives hard shadows without
    // the effect, the second adds the effect, and the third takes both away.
    for (const Step& s : {Step{LightShadows::Hard, false}, Step{LightShadows::Hard, true},
                          Step{LightShadows::None, false}}) {
        Click(SettingUIController::_instance->_ecoButton.get());
        // Adds the level reached to a failure message, since the steps have no names of their own.
        SCOPED_TRACE(GameData::GetEcoLevel());
        EXPECT_EQ(backdrop->_dirLight->shadows(), s.shadows);
        EXPECT_EQ(backdrop->_postProcess[1]->enabled(), s.secondEffect);
    }
}

TEST_F(SettingsScenesTest, WorldSettingsButtonOpensTheScreenAndCreditsPutTheCarouselAway) {
    // A login kind already chosen keeps the login screen from opening over the world screen, where
    // it would cover the settings button.
    GameData::SetLogInType(Enums::LogInType::Guest);
    LoadWorld(true);
    RunFor(2.5);  // the opening sequence shows the carousel
    WorldMainUIController* main = WorldMainUIController::_instance;
    WorldManager* world = WorldManager::_instance;
    // The carousel must be fully visible first, or the alpha of 0 under the credits could simply
    // mean that it never appeared.
    ASSERT_FLOAT_EQ(main->_countryNameUIGroup->alpha(), 1.0f);

    Click(main->_settingButton);
    ASSERT_TRUE(Shown(SettingUIController::_instance));
    Click(SettingUIController::_instance->_creditButton.get());
    RunFor(1.1);
    EXPECT_FLOAT_EQ(main->_countryNameUIGroup->alpha(), 0.0f);
    EXPECT_TRUE(
        Near(world->_mainCam->transform()->position(), world->_mainCamCreditTransform->position()));

    // The back key closes the credits here, where the play scene's test uses their close button.
    // Press and release are fed a frame apart so that the game sees a frame with the key down.
    Input::FeedKey(KeyCode::Escape, true);
    Frames(1);
    Input::FeedKey(KeyCode::Escape, false);
    RunFor(1.1);
    EXPECT_TRUE(Shown(SettingUIController::_instance));
    EXPECT_FLOAT_EQ(main->_countryNameUIGroup->alpha(), 1.0f);
    EXPECT_TRUE(
        Near(world->_mainCam->transform()->position(), world->_mainCamIdleTransform->position()));
}

// The three areas of the credits screen are pressed in the order 0, 1, 2. The outcome depends on
// the scene: in play the board's highest tier becomes the landmark's tier for Egypt at Normal, and
// in the world all three countries become AllClear.
TEST_F(SettingsScenesTest, TestingShortcutBuildsTheLandmarkInPlayAndClearsEveryCountryInTheWorld) {
    for (bool play : {true, false}) {
        SCOPED_TRACE(play ? "play scene" : "world scene");
        if (play) {
            OpenSettingsFromPause();
        } else {
            GameData::SetLogInType(Enums::LogInType::Guest);
            LoadWorld(true);
            RunFor(2.5);
            Click(WorldMainUIController::_instance->_settingButton);
        }
        Click(SettingUIController::_instance->_creditButton.get());
        CreditUIController* credits = CreditUIController::_instance;
        for (Button* area : {credits->_cheatButton0.get(), credits->_cheatButton1.get(),
                             credits->_cheatButton2.get()})
            Click(area);
        if (play) {
            EXPECT_EQ(
                PlayBoardController::_instance->GetCurrentMaxTier(),
                Constants::GetCountryLandmarkTier(Country::Egypt, Enums::DifficultyState::Normal));
        } else {
            // One entry per country. Record() and Stored() are both compared with it, so clearing
            // the countries in only one of them fails.
            const std::vector<Enums::DifficultyState> cleared(3, Enums::DifficultyState::AllClear);
            EXPECT_EQ(Record()._countryDifficulty, cleared);
            EXPECT_EQ(Stored()._countryDifficulty, cleared);
        }
        // Gives the next pass a fresh scene and record. The SetUp after the last pass is needed
        // too, because the test framework calls TearDown once more when the body ends.
        TearDown();
        SetUp();
    }
}

TEST_F(SettingsScenesTest, FirstStartOnAKoreanDeviceAsksForBothAgreementsBeforeTheLogin) {
    struct Case {
        const char* name;
        SystemLanguage language;
        Enums::LogInType login;
        bool asksTerms;
        bool asksLogIn;
    };
    // The second case changes only the language and the third only the login kind, so together
    // they show that the terms need both a Korean device and a login not chosen yet.
    for (const Case& c :
         {Case{"Korean first start", SystemLanguage::Korean, Enums::LogInType::None, true, true},
          Case{"English first start", SystemLanguage::English, Enums::LogInType::None, false, true},
          Case{"Korean, login chosen before", SystemLanguage::Korean, Enums::LogInType::Guest,
               false, false}}) {
        SCOPED_TRACE(c.name);
        DeviceInfo::OverrideSystemLanguage(c.language);
        // Language and login kind are both in place before the load, since the scene picks its
        // first screen as it starts.
        GameData::SetLogInType(c.login);
        LoadWorld(false);
        TermUIController* terms = TermUIController::_instance;
        LogInUIController* logIn = LogInUIController::_instance;
        ASSERT_NE(terms, nullptr);
        ASSERT_NE(logIn, nullptr);
        EXPECT_EQ(Shown(terms), c.asksTerms);
        // For the Korean first start this expects true && !true, so the login stays hidden behind
        // the terms; for the English one true && !false, so it shows at once.
        EXPECT_EQ(Shown(logIn), c.asksLogIn && !c.asksTerms) << "the login waits for the ticks";
        if (c.asksTerms) {
            // The back key does nothing here: no quit question over the agreements.
            Input::FeedKey(KeyCode::Escape, true);
            Frames(1);
            Input::FeedKey(KeyCode::Escape, false);
            RunFor(0.3);
            EXPECT_TRUE(Shown(terms));
            EXPECT_FALSE(PopupUIController::_instance->gameObject()->activeSelf());
            // One agreement alone must not lead on, so the login is checked between the two
            // clicks.
            Click(terms->_privacyAgreeButton.get());
            EXPECT_FALSE(Shown(logIn));
            Click(terms->_termAgreeButton.get());
            RunFor(0.3);
            EXPECT_FALSE(terms->gameObject()->activeSelf());
            EXPECT_TRUE(Shown(logIn)) << "both ticks lead on to the login screen";
        }
        // The intro waits for how to play.
        EXPECT_EQ(GameData::_isFirstLanchingAction, !c.asksLogIn);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace tg
