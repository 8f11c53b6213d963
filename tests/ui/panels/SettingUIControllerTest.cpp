// The settings screen: the two sound switches and their click, the graphics level, the sign-in
// with the restore question, the sign-out, the links and the way out.
#include <gtest/gtest.h>

#include "engine/net/WebRequest.h"

#include <functional>
#include <nlohmann/json.hpp>

#include "ScreensFixture.h"
#include "app/AudioManager.h"
#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Base64.h"

namespace tg::test {
namespace {

using LogInType = Enums::LogInType;

// Drives the settings screen through its real buttons and compares what it shows with the stored
// data. Stored flags, records and accounts are prepared before Open, because the screen takes its
// first state from them. Tests with several cases end each one with TearDown and SetUp, which
// leaves a fresh fixture for the next case and, after the last, for the framework's own TearDown.
class SettingUIControllerTest : public ScreensFixture {
protected:
    // The sound record is emptied last, so later counts start after the opening.
    void Open() {
        Build();
        settings->SetOnUI();
        ClearSounds();
    }
    BoundAction SettingsHandler() const {
        return BoundAction::Bind<&SettingUIController::BackButtonEvent>(settings);
    }
    // Looks at both children, so a switch showing both pictures or neither passes as neither on
    // nor off.
    static bool SwitchShowsOn(Button* button) {
        return button->transform()->Find("OnSwitch")->gameObject()->activeSelf() &&
               !button->transform()->Find("OffSwitch")->gameObject()->activeSelf();
    }
    static bool SwitchShowsOff(Button* button) {
        return !button->transform()->Find("OnSwitch")->gameObject()->activeSelf() &&
               button->transform()->Find("OffSwitch")->gameObject()->activeSelf();
    }
    // The knob stands at (level - 1) * 63: -63, 0 and 63 for levels 0, 1 and 2.
    float KnobX() const {
        return settings->_ecoSlideFgImage->gameObject()->rectTransform()->anchoredPosition().x;
    }
    // A backup that differs from a new player's record in every part the player sees.
    static PlayerStatistics Backup() {
        // Starts from a copy of the current record, so the fields not set below match this
        // machine's at the time of the call.
        PlayerStatistics record = Record();
        record._countryDifficulty = {Enums::DifficultyState::AllClear,
                                     Enums::DifficultyState::Master,
                                     Enums::DifficultyState::Normal};
        record._countryFoundTier = {20, 15, 3};
        record._undoItemCount = 9;
        record._magicStickItemCount = 4;
        return record;
    }
    // Signs in through the button, the service agreeing.
    void SignIn() {
        // With the answer set beforehand, the callback runs inside the click. The backup's load
        // may still be running on return, so tests that need its result call AwaitLoad next.
        login.answer = true;
        Click(settings->_logInButton.get());
    }
    // Makes the scripted sign-in an account of the test server that holds `record` as its
    // backup.
    void UseAccountWithBackup(const PlayerStatistics& record) {
        // Has to run before SignIn, since the account name is what the sign-in reports. A new
        // account for each call keeps one case's backup out of the next.
        login.account = server.NewAccount();
        const std::string data = Base64::Encode(GameData::ObjectToByteArray(record).value());
        auto saved = server.Post(
            "/live",
            nlohmann::json{
                {"appkey", "terraglob"}, {"username", login.account}, {"order", 0}, {"data", data}}
                .dump());
        ASSERT_TRUE(saved && saved->status == 200);
    }
    // Waits for the backup's load to be answered.
    void AwaitLoad() {
        // No running request is also the state before a load starts, so this belongs after the
        // sign-in. The extra 0.3 s gives the indicator and the pop-up time to finish moving.
        EXPECT_TRUE(RunUntil([] { return WebRequest::RunningCount() == 0; }));
        RunFor(0.3);
    }
};

// The flag flips before the click sounds. Turning effects off therefore still starts the clip
// once, but at gain 0, while turning them on is heard at gain 1. The music switch leaves the click
// at 1 both ways.
TEST_F(SettingUIControllerTest,
       SoundSwitchesFlipTheStoredFlagAndOnlyMutingEffectsSilencesTheClick) {
    struct Case {
        const char* name;
        bool effects;  // the effects switch, else the music one
        bool startMuted;
        float clickGain;
    };
    for (const Case& c :
         {Case{"effects off", true, false, 0.0f}, Case{"effects on", true, true, 1.0f},
          Case{"music off", false, false, 1.0f}, Case{"music on", false, true, 1.0f}}) {
        SCOPED_TRACE(c.name);
        const char* key = c.effects ? "IsSfxMute" : "IsBgmMute";
        // Stored before Open, because the switch is drawn from this flag.
        PlayerPrefs::SetInt(key, c.startMuted ? 1 : 0);
        Open();
        Button* button = c.effects ? settings->_sfxButton.get() : settings->_bgmButton.get();
        EXPECT_TRUE(c.startMuted ? SwitchShowsOff(button) : SwitchShowsOn(button))
            << "the switch starts from the stored flag";

        Click(button);
        EXPECT_EQ(PlayerPrefs::GetInt(key), c.startMuted ? 0 : 1);
        // The new mute state is the opposite of the starting one: startMuted false must now read
        // true.
        EXPECT_EQ(c.effects ? AudioManager::IsSfxMute() : AudioManager::IsBgmMute(), !c.startMuted);
        // Stops here if the clip did not start, as LastGain would then return -1 and hide the real
        // cause.
        ASSERT_EQ(Sounds("UI_button"), 1);
        EXPECT_FLOAT_EQ(LastGain("UI_button"), c.clickGain);
        EXPECT_TRUE(c.startMuted ? SwitchShowsOn(button) : SwitchShowsOff(button));
        TearDown();
        SetUp();
    }
}

// Three clicks go from level 0 to 1, 2 and back to 0, while the label counts from 1: stored level
// 2 reads "Level 3".
TEST_F(SettingUIControllerTest, GraphicsButtonCyclesThreeLevelsAndAppliesEachAtOnce) {
    Open();
    EXPECT_FLOAT_EQ(KnobX(), -63);
    EXPECT_EQ(settings->_ecoStateText->text(), "Level 1");
    struct Step {
        int level;
        float knobX;
        const char* label;
    };
    for (const Step& s : {Step{1, 0, "Level 2"}, Step{2, 63, "Level 3"}, Step{0, -63, "Level 1"}}) {
        SCOPED_TRACE(s.level);
        ClearSounds();
        Click(settings->_ecoButton.get());
        EXPECT_EQ(GameData::GetEcoLevel(), s.level);
        EXPECT_FLOAT_EQ(KnobX(), s.knobX);
        EXPECT_EQ(settings->_ecoStateText->text(), s.label);
        // Guards the back() below, which needs at least one entry.
        ASSERT_FALSE(backdrop.levels.empty());
        EXPECT_EQ(backdrop.levels.back(), s.level);
        EXPECT_EQ(Sounds("UI_button"), 1);
    }
    // The whole list is compared, so a level applied twice by one click fails here even though the
    // last entry was right.
    EXPECT_EQ(backdrop.levels, (std::vector<int>{1, 2, 0}));
}

// The level is read from the store at the start: 2 puts the knob at 63. The backdrop must hear of
// changes alone.
TEST_F(SettingUIControllerTest, StoredGraphicsLevelShowsWhenTheScreenStarts) {
    GameData::SetEcoLevel(2);
    Open();
    EXPECT_FLOAT_EQ(KnobX(), 63);
    EXPECT_EQ(settings->_ecoStateText->text(), "Level 3");
    EXPECT_TRUE(backdrop.levels.empty()) << "showing the level is not changing it";
}

// A service that answers no and a missing service must look the same to the player: one notice
// with a single button, no login kind stored, and the settings still open beneath.
TEST_F(SettingUIControllerTest, RefusedSignInShowsTheNoticeAndChangesNothing) {
    for (bool withService : {true, false}) {
        SCOPED_TRACE(withService ? "the service refuses" : "no service");
        Open();
        // Comes after Open because SetUp makes the scripted login active; the SetUp at the end of
        // the case puts it back.
        if (!withService) SocialLoginService::SetActive(nullptr);
        login.answer = false;
        Click(settings->_logInButton.get());
        RunFor(0.3);
        ASSERT_TRUE(Shown(popup));
        EXPECT_EQ(popup->_titleText->text(), Localized("Pop_Notice_Title"));
        EXPECT_EQ(popup->_scriptText->text(), Localized("Pop_Notice_Text2"));
        EXPECT_EQ(UiKit::ButtonLabel(popup->_okButton)->text(), Localized("Button_Ok"));
        EXPECT_FALSE(Active(popup->_cancelButton));
        EXPECT_TRUE(Hidden(loading));
        EXPECT_EQ(GameData::GetLogInType(), LogInType::None);
        EXPECT_TRUE(Active(settings->_logInButton.get()));
        EXPECT_FALSE(Active(settings->_logOutButton.get()));
        EXPECT_TRUE(Shown(settings));
        // TearDown expects an error count of zero, so whatever the refusal logged is dropped
        // first.
        Debug::ResetErrorCount();
        TearDown();
        SetUp();
    }
}

TEST_F(SettingUIControllerTest, SignInWaitsBehindTheLoadingIndicator) {
    Open();
    login.answer.reset();  // the answer comes later
    Click(settings->_logInButton.get());
    EXPECT_TRUE(Shown(loading));
    EXPECT_EQ(GameData::GetLogInType(), LogInType::None);
    // The scripted login sets this itself only when it answers at once. Here it must be set by
    // hand before the callback runs, or AccountId would still return an empty id.
    login.signedIn = true;
    login.pending(true);
    EXPECT_TRUE(Shown(loading)) << "the backup is asked for behind it";
    // The account holds no backup, so the load ends without a restore question and the indicator
    // simply goes.
    EXPECT_TRUE(RunUntil([] { return WebRequest::RunningCount() == 0; }));
    RunFor(0.3);
    EXPECT_TRUE(Hidden(loading)) << "no backup came back";
    EXPECT_FALSE(Shown(popup));
    EXPECT_EQ(GameData::GetLogInType(), LogInType::SocialLogIn);
    EXPECT_FALSE(Active(settings->_logInButton.get()));
    EXPECT_TRUE(Active(settings->_logOutButton.get()));
}

// Yes takes the backup but keeps the better tier for each country: {12, 2, 0} here and {11, 13, 3}
// there join to {12, 13, 3}. No leaves the record, the store and the interrupted game as they
// were.
TEST_F(SettingUIControllerTest, RestoreQuestionShowsBothCopiesAndYesJoinsTheBackupIn) {
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // An interrupted game is stored so that both answers can be checked against it: Yes
        // empties it, No keeps it.
        StoreGame({2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
        GameData::SavePrevData();
        // This machine cleared Egypt's Expert and found a tier the backup never reached.
        Record()._countryDifficulty = {Enums::DifficultyState::Master,
                                       Enums::DifficultyState::Normal,
                                       Enums::DifficultyState::None};
        Record()._countryFoundTier = {12, 2, 0};
        GameData::SaveData(false);
        // Copied after the save, so it can be compared with the stored record as well as the one
        // in memory.
        const PlayerStatistics local = Record();
        PlayerStatistics backup = Backup();
        backup._countryFoundTier = {11, 13, 3};
        backup._lastChangedTime = local._lastChangedTime + 60;  // saved last, on another machine
        UseAccountWithBackup(backup);
        Open();
        SignIn();
        // The login kind is stored before the restore question is answered, so No does not undo
        // the sign-in.
        ASSERT_EQ(GameData::GetLogInType(), LogInType::SocialLogIn);
        AwaitLoad();
        EXPECT_TRUE(Hidden(loading));
        ASSERT_TRUE(Shown(popup));
        EXPECT_EQ(popup->_titleText->text(), Localized("Pop_Caution_Title"));
        const std::string text = popup->_scriptText->text();
        // rfind from position 0 matches at the start alone, so this checks that the text begins
        // with the caution.
        EXPECT_EQ(text.rfind(Localized("Pop_Caution_Data"), 0), 0u) << text;
        // Side by side: 2 landmarks and Egypt's tier 12 here; 5 and the USA's tier 13 there.
        EXPECT_NE(text.find("This device: 2 landmarks, " + Localized("Bdg_Eygpt_12")),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("On the server: 5 landmarks, " + Localized("Bdg_USA_13")),
                  std::string::npos)
            << text;
        EXPECT_EQ(UiKit::ButtonLabel(popup->_okButton)->text(), Localized("Button_Yes"));
        EXPECT_EQ(UiKit::ButtonLabel(popup->_cancelButton)->text(), Localized("Button_No"));

        Click(yes ? popup->_okButton : popup->_cancelButton);
        Frames(2);
        if (yes) {
            // Egypt's tier is the one field where this machine beats the backup, 12 against 11, so
            // the expected result is the backup with that entry replaced.
            PlayerStatistics joined = backup;
            joined._countryFoundTier[0] = 12;  // the better tier of this machine stays
            EXPECT_EQ(Record(), joined);
            EXPECT_EQ(Stored(), joined);
            EXPECT_TRUE(Prev()._prevRideIndexList.empty()) << "the interrupted game is dropped";
            // Yes asks for the world scene once, so that play goes on from the joined record.
            EXPECT_EQ(worldSceneLoads, 1);
        } else {
            EXPECT_EQ(Record(), local);
            EXPECT_EQ(Stored(), local);
            EXPECT_FALSE(Prev()._prevRideIndexList.empty());
            EXPECT_EQ(worldSceneLoads, 0);
            EXPECT_TRUE(Shown(settings));
        }
        TearDown();
        SetUp();
    }
}

// A failed load must not pass for an empty backup. The player is told, the local record stays, and
// the pending flag holds back uploads that could overwrite a backup nobody has read.
TEST_F(SettingUIControllerTest, ABackupThatCannotBeReadIsToldAndNothingGoesUpOverIt) {
    // A backup address where nothing answers: the load fails, as it would for a server error.
    backupServer.emplace("https://127.0.0.1:1/live", server.CaFile());
    Open();
    const PlayerStatistics local = Record();
    SignIn();
    AwaitLoad();
    ASSERT_TRUE(Shown(popup));
    EXPECT_EQ(popup->_scriptText->text(), Localized("Backup_Unreachable"));
    EXPECT_EQ(Record(), local);
    EXPECT_TRUE(GameData::IsBackupLoadPending());
    // Asks for a save with upload; the pending flag must keep it from starting a request.
    GameData::SaveData(true);
    EXPECT_EQ(WebRequest::RunningCount(), 0) << "no upload while the backup is unread";
    Debug::ResetErrorCount();  // the transport's own error lines
}

// The stored kind stays SocialLogIn after signing out, so the kind alone cannot decide which
// button shows. On the next opening the service's own signed-in state, now false, brings the
// log-in button back.
TEST_F(SettingUIControllerTest, SignOutKeepsTheLoginKindAndSwapsTheButtonsOnTheNextOpening) {
    GameData::SetLogInType(LogInType::SocialLogIn);
    login.signedIn = true;
    Open();
    EXPECT_FALSE(Active(settings->_logInButton.get()));
    ASSERT_TRUE(Active(settings->_logOutButton.get()));
    Click(settings->_logOutButton.get());
    EXPECT_EQ(login.signOuts, 1);
    EXPECT_EQ(GameData::GetLogInType(), LogInType::SocialLogIn);
    EXPECT_TRUE(Active(settings->_logOutButton.get())) << "no swap while the screen is open";
    settings->CloseUI();
    // Lets the closing finish before the screen is opened again.
    RunFor(0.3);
    settings->SetOnUI();
    EXPECT_TRUE(Active(settings->_logInButton.get()));
    EXPECT_FALSE(Active(settings->_logOutButton.get()));
}

TEST_F(SettingUIControllerTest, LinkButtonsOpenTheirAddressesWithAClick) {
    struct Case {
        const char* name;
        std::function<Button*()> button;
        std::string url;
    };
    Open();
    for (const Case& c : {Case{"help", [this] { return settings->_helpButton.get(); }, "mailto:"},
                          Case{"more games", [this] { return settings->_moreGamesButton.get(); },
                               SettingUIController::MoreGamesUrl()}}) {
        SCOPED_TRACE(c.name);
        // Forgets the previous address, so a button that opens nothing cannot pass on the last
        // case's link.
        UrlOpener::ClearLastOpened();
        ClearSounds();
        Click(c.button());
        // Only the beginning is compared: the help link carries more after "mailto:", and its
        // subject and body are checked below.
        EXPECT_EQ(UrlOpener::LastOpened().rfind(c.url, 0), 0u) << UrlOpener::LastOpened();
        EXPECT_EQ(Sounds("UI_button"), 1);
    }
    EXPECT_NE(SettingUIController::HelpMailUrl().find("?subject=Terraglob&body="),
              std::string::npos);
    // Checks the prefix alone, so the test holds for any version number.
    EXPECT_EQ(settings->_versionText->text().rfind("Ver ", 0), 0u);
}

// Both ways out hide the screen and remove its back-key handler, which would otherwise stay
// registered for a closed screen. They differ in sound: the button clicks once, the back key is
// silent.
TEST_F(SettingUIControllerTest, CloseButtonAndBackKeyCloseTheScreen) {
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "button" : "back key");
        Open();
        EXPECT_EQ(HandlerCount(SettingsHandler()), 1);
        if (button)
            Click(settings->_closeButton.get());
        else
            PressBack();
        RunFor(0.3);
        EXPECT_TRUE(Hidden(settings));
        EXPECT_EQ(HandlerCount(SettingsHandler()), 0);
        EXPECT_EQ(Sounds("UI_button"), button ? 1 : 0);
        // The settings' handler took the key, so the main screen's handler beneath it must not
        // have run.
        EXPECT_EQ(mainScreen->backs, 0);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace tg::test
