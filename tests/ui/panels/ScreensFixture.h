#pragma once
// ScreensFixture: the settings, credits and terms screens on their own, over an empty scene:
// English texts, the language list, the generic pop-up, the loading indicator, a main-screen
// stand-in holding the bottom back-key handler, and recording stand-ins for the scenery and the
// credits stage. A tiny sign-in service answers as each test tells it. Helpers click through
// the real pointer path and read what the player would see and hear.
#include <optional>
#include <string>
#include <vector>

#include "app/AndroidBackButtonManager.h"
#include "app/LoadingUIController.h"
#include "app/PopupUIController.h"
#include "engine/core/Component.h"
#include "engine/platform/SocialLoginService.h"
#include "engine/platform/SystemLanguage.h"
#include "server/TestServer.h"
#include "support/BackupServerScope.h"
#include "support/GameFixture.h"
#include "ui/panels/CreditUIController.h"
#include "ui/panels/CreditsStage.h"
#include "ui/panels/EcoBackdrop.h"
#include "ui/panels/SettingUIController.h"
#include "ui/panels/TermUIController.h"

namespace tg::test {

// A sign-in that answers at once with `answer`, or keeps the callback while `answer` is empty.
class ScriptedLogin : public SocialLoginService {
public:
    std::optional<bool> answer;
    bool signedIn = false;
    int authenticateCalls = 0;
    int signOuts = 0;
    AuthenticateCallback pending;
    // The id the sign-in reports: an account the test server issued.
    std::string account;

    void Initialize() override {}
    void Authenticate(AuthenticateCallback callback) override {
        ++authenticateCalls;
        if (!answer) {
            pending = std::move(callback);
            return;
        }
        signedIn = *answer;
        callback(*answer);
    }
    bool IsAuthenticated() const override { return signedIn; }
    std::string AccountId() const override { return signedIn ? account : ""; }
    void SignOut() override {
        ++signOuts;
        signedIn = false;
    }
};

// The scenery: the graphics levels it was given.
class RecordingBackdrop : public EcoBackdrop {
public:
    std::vector<int> levels;
    void SetEcoLevel(int level) override { levels.push_back(level); }
};

// The scene behind the credits: what it was asked, in order ("on", "off", "shortcut").
class RecordingStage : public CreditsStage {
public:
    std::vector<std::string> calls;
    void SetOnCredits() override { calls.push_back("on"); }
    void SetOffCredits() override { calls.push_back("off"); }
    void RunTestingShortcut() override { calls.push_back("shortcut"); }
};

// The main screen's part in the back-key rules: the scene's bottom handler.
class MainScreenStandIn : public Component {
public:
    int backs = 0;
    void BackButtonEvent() { ++backs; }
};

class ScreensFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the screens in `language` and runs the first frame: every screen has hidden itself.
    void Build(SystemLanguage language = SystemLanguage::English);

    // A real press and release on the button's centre (the panel's clip is let settle first).
    void Click(Button* button);
    // Press and release of the back key (Escape).
    void PressBack();
    // Hidden: inactive and parked at (0, 5000, 0) (EngineFixture::Shown is the open form).
    static bool Hidden(const Component* panel);
    // Starts of a clip since the last ClearSounds, and how loud the last one reached the speaker.
    static int Sounds(const std::string& clip);
    static float LastGain(const std::string& clip);
    static void ClearSounds();
    int HandlerCount(const BoundAction& handler) const;
    static std::string Localized(const std::string& key);
    static bool Active(const Component* c);

    AndroidBackButtonManager* back = nullptr;
    MainScreenStandIn* mainScreen = nullptr;
    SettingUIController* settings = nullptr;
    CreditUIController* credits = nullptr;
    TermUIController* terms = nullptr;
    PopupUIController* popup = nullptr;
    LoadingUIController* loading = nullptr;
    ScriptedLogin login;
    // The backup a sign-in loads from: our own server, which issued the scripted account and
    // holds no backup for it.
    server::test::TestServer server;
    std::optional<BackupServerScope> backupServer;
    RecordingBackdrop backdrop;
    RecordingStage stage;
    // Loads of the world scene asked for.
    int worldSceneLoads = 0;
};

}  // namespace tg::test
