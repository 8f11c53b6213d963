/*
 * Puts scripted and recording doubles behind the shared hooks the screens use, builds the screens
 * over them, and takes the doubles away again. SetUp installs the doubles but builds no screen, so
 * a test can store settings or swap the account before Build creates the panels. The helpers then
 * drive the panels by pointer and back key, and read sounds from the null audio device's record.
 */
#include "ScreensFixture.h"

#include "app/AudioManager.h"
#include "app/LanguageSelectUIController.h"
#include "app/LocalizationManager.h"
#include "app/UiKit.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"

namespace tg::test {

// Some tests call TearDown and SetUp again on the same object between cases, so counters and
// recorded calls are cleared by hand here.
void ScreensFixture::SetUp() {
    GameFixture::SetUp();
    SceneManager::Register("WorldScene", [this] { ++worldSceneLoads; });
    worldSceneLoads = 0;
    login.answer.reset();
    login.signOuts = 0;
    login.authenticateCalls = 0;
    backdrop.levels.clear();
    stage.calls.clear();
    login.signedIn = false;
    login.pending = nullptr;
    // The account outlives a repeated SetUp, as the server that issued it does.
    if (login.account.empty()) login.account = server.NewAccount();
    SocialLoginService::SetActive(&login);
    backupServer.emplace(server);
    EcoBackdrop::_current = &backdrop;
    CreditsStage::_current = &stage;
    UrlOpener::ClearLastOpened();
    back = AndroidBackButtonManager::GetSharedInstance();
}

// The doubles are members of this fixture, so the global pointers to them are cleared, but after
// the base tear-down has run with them still in place.
void ScreensFixture::TearDown() {
    // The screens report no errors, whatever the player does.
    EXPECT_EQ(Debug::ErrorCount(), 0) << [] {
        std::string lines;
        for (const std::string& line : Debug::RecentLines(20)) lines += line + "\n";
        return lines;
    }();
    GameFixture::TearDown();
    backupServer.reset();
    SocialLoginService::SetActive(nullptr);
    EcoBackdrop::_current = nullptr;
    CreditsStage::_current = nullptr;
    UrlOpener::ClearLastOpened();
}

void ScreensFixture::Build(SystemLanguage language) {
    GameObject::Create("LocalizationManager")
        ->AddComponent<LocalizationManager>()
        ->LoadScript(language);
    AudioManager::GetSharedInstance();
    mainScreen = GameObject::Create("MainScreen")->AddComponent<MainScreenStandIn>();
    back->ClearBackButtonEvent();
    back->SetBackButtonEvent(BoundAction::Bind<&MainScreenStandIn::BackButtonEvent>(mainScreen));

    GameObject* canvas = UiKit::MakeCanvas("PanelUI", 10);
    settings = SettingUIController::Create(canvas->transform());
    credits = CreditUIController::Create(canvas->transform());
    LanguageSelectUIController::Create(canvas->transform());
    terms = TermUIController::Create(canvas->transform());
    popup = PopupUIController::Create(UiKit::MakeCanvas("PopupUI", 20)->transform());
    loading = LoadingUIController::Create();
    Frames(1);
    ClearSounds();
}

void ScreensFixture::Click(Button* button) {
    Frames(20);  // the appear clip has settled
    ClickCentre(button);
}

void ScreensFixture::PressBack() {
    PressKey(KeyCode::Escape);
}

bool ScreensFixture::Hidden(const Component* panel) {
    return !panel->gameObject()->activeSelf() &&
           panel->transform()->localPosition() == Vec3(0, 5000, 0);
}

// A muted start counts too; LastGain tells it from an audible one.
int ScreensFixture::Sounds(const std::string& clip) {
    return static_cast<int>(AudioDevice::Null()->PlayedClip(clip).size());
}

// Returns -1 when the clip has not started, which cannot be mistaken for the 0 of a muted start.
float ScreensFixture::LastGain(const std::string& clip) {
    const auto played = AudioDevice::Null()->PlayedClip(clip);
    return played.empty() ? -1.0f : played.back().mix.gain();
}

void ScreensFixture::ClearSounds() {
    AudioDevice::Null()->ClearRecord();
}

// Counts duplicates, so a handler registered twice gives 2.
int ScreensFixture::HandlerCount(const BoundAction& handler) const {
    int n = 0;
    for (const BoundAction& h : back->handlers())
        if (h == handler) ++n;
    return n;
}

std::string ScreensFixture::Localized(const std::string& key) {
    return LocalizationManager::_instance->GetLocalizedString(key);
}

bool ScreensFixture::Active(const Component* c) {
    return c && c->gameObject()->activeInHierarchy();
}

}  // namespace tg::test
