/*
 * Shows the sign-in panel and takes each way of signing in to the same end. The social buttons
 * authenticate through the platform service, a redeemed transfer code arrives by callback, and
 * both pass through OnSignedIn, which joins the backup first. The guest way asks in the pop-up and
 * then loads the local data. All of them finish in Complete, which runs the action handed to
 * SetOnUI and closes the panel. Answers that arrive later hold a Ref to the panel and do nothing
 * for it once it is gone.
 */
#include "ui/panels/LogInUIController.h"

#include "app/AudioManager.h"
#include "app/LoadingUIController.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/platform/SocialLoginService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "ui/panels/SignInFlow.h"
#include "ui/panels/TransferCodeEntry.h"

namespace tg {

namespace {

constexpr const char* kClickSound = "Sounds/SFX/UI_button";
constexpr Vec2 kCardSize{580, 760};
constexpr Vec2 kButtonSize{480, 96};

std::string Localized(std::string_view key) {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetLocalizedString(key) : std::string();
}

// Does nothing in a scene without a loading screen, and so does HideLoading, so callers need no
// check of their own.
void ShowLoading() {
    if (LoadingUIController* loading = LoadingUIController::_instance) loading->SetOnUI();
}

// A record that arrived from the backup is joined into this machine's and uploaded; one that
// does not read is refused there, and the local one stays.
void TakeIn(const Bytes& record) {
    GameData::OverwriteData(record);
}

void HideLoading() {
    if (LoadingUIController* loading = LoadingUIController::_instance) loading->CloseUI();
}

}  // namespace

LogInUIController* LogInUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("LogInUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());
    Transform* card = MakePanel(root->transform(), "Card", {0, 0}, kCardSize)->transform();
    Text* title = MakeLabel(card, "TitleText", "", {0, 290}, {520, 110}, 46);
    title->SetFontStyle(FontStyle::Bold);
    // Two lines at most, smaller for a long welcome.
    title->SetResizeTextForBestFit(true);
    title->SetResizeTextSizes(28, 46);
    Localize(title, TextKeys::Login_Welcome);
    Text* info = MakeLabel(card, "InfoText", "", {0, 180}, {500, 110}, 28);
    info->SetResizeTextForBestFit(true);
    info->SetResizeTextSizes(18, 28);
    Localize(info, TextKeys::Login_Info);

    Button* google = MakeButton(card, "GoogleLogInButton", "", {0, 70}, kButtonSize, kAccent);
    Localize(ButtonLabel(google), TextKeys::Login_Google, false);
    // Takes the same place as the button before it; Awake leaves just one of the two visible.
    Button* apple = MakeButton(card, "AppleLogInButton", "", {0, 70}, kButtonSize, kInk);
    Localize(ButtonLabel(apple), TextKeys::Login_Gamecenter, false);
    Button* guest = MakeButton(card, "GuestLogInButton", "", {0, -50}, kButtonSize, kCalm);
    guest->SetPrimary(true);
    Localize(ButtonLabel(guest), TextKeys::Login_Guest, false);
    TransferCodeEntry* transfer = TransferCodeEntry::Create(card, {0, -160}, {480, 70}, {0, -280});

    PanelController::AddPanelAnimation(root);
    // Awake already needs the button fields: run before they are set, it would skip both and leave
    // the two social buttons on top of each other.
    root->SetActive(false);
    auto* panel = root->AddComponent<LogInUIController>();
    panel->_googleLogInButton = google;
    panel->_appleLogInButton = apple;
    panel->_guestLogInButton = guest;
    panel->_transferCode = transfer;
    root->SetActive(true);
    return panel;
}

// Closes here and not in Start, so an opening requested between the two is not undone when Start
// runs.
void LogInUIController::Awake() {
    _instance = this;
    // This build never runs on the iPhone: the other platforms' sign-in button shows.
    if (_appleLogInButton) _appleLogInButton->gameObject()->SetActive(false);
    if (_googleLogInButton) _googleLogInButton->gameObject()->SetActive(true);
    CloseImmediate();
}

void LogInUIController::Start() {
    // Both buttons share one handler, as the installed service and not the button decides how to
    // sign in.
    for (Button* social : {_googleLogInButton.get(), _appleLogInButton.get()})
        if (social) social->AddListener([this] { SocialLoginButtonCallback(); });
    if (_guestLogInButton) _guestLogInButton->AddListener([this] { GuestLoginButtonCallback(); });
    // Passing true marks a redeemed code, which makes OnSignedIn ask before a backup meets
    // progress made here.
    if (_transferCode) _transferCode->_onRedeemed = [this] { OnSignedIn(true); };
}

void LogInUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// The new action replaces one left from an earlier opening. It may be empty; Complete then just
// closes.
void LogInUIController::SetOnUI(VoidCallback onLogIn) {
    SetOnPanel(true);
    _onLogInComplete = std::move(onLogIn);
}

// Closes without signing in: the stored action is not run.
void LogInUIController::CloseUI() {
    ClosePanel();
}

// The loading screen goes up before the service is looked up, so the branch without a service has
// to take it down again before its notice.
void LogInUIController::SocialLoginButtonCallback() {
    PlaySimpleSound(kClickSound);
    ShowLoading();
    SocialLoginService* login = SocialLoginService::Active();
    if (!login) {
        Debug::LogError("LogInUIController: no social login service is installed");
        HideLoading();
        SignInFlow::ShowNotice(TextKeys::Pop_Notice_Text2);
        return;
    }
    Ref<LogInUIController> self = this;
    // The result comes through a callback. On failure the panel stays open with its action still
    // stored, so the player can try again or choose another way.
    login->Authenticate([self](bool success) {
        if (!self) return;
        HideLoading();
        if (success)
            self->OnSignedIn(false);
        else
            SignInFlow::ShowFailure(TextKeys::Pop_Notice_Text2);
    });
}

// Both answers lead on: the first button confirms the guest, the second goes to the social sign-in
// as if its own button had been pressed.
void LogInUIController::GuestLoginButtonCallback() {
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) {
        Debug::LogWarning("LogInUIController: no pop-up to ask with");
        return;
    }
    Ref<LogInUIController> self = this;
    popup->SetOnPopupUI(
        Localized(TextKeys::Login_Title), Localized(TextKeys::Login_Text),
        Localized(TextKeys::Login_Guest), Localized(TextKeys::Login_Google),
        [self] {
            if (!self) return;
            // The type is set and the data loaded before Complete, so the action that follows
            // finds both in place.
            GameData::SetLogInType(Enums::LogInType::Guest);
            GameData::LoadData();
            self->Complete();
        },
        [self] {
            if (self) self->SocialLoginButtonCallback();
        });
}

// An ordinary sign-in passes false and is never asked; a redeemed code passes true and is asked if
// this machine has progress. Complete is handed to JoinBackup as the next step and not called
// here, so the panel stays up until the join reports back.
void LogInUIController::OnSignedIn(bool redeemed) {
    GameData::SetLogInType(Enums::LogInType::SocialLogIn);
    Ref<LogInUIController> self = this;
    // A fresh account's backup is joined as it comes; another machine's record met by progress
    // on this one is asked about first.
    SignInFlow::JoinBackup(redeemed ? SignInFlow::Ask::WhenThisHasProgress : SignInFlow::Ask::Never,
                           TakeIn, [self] {
                               if (self) self->Complete();
                           });
}

// The action runs before the panel closes, and taking it out of the field means it runs once: a
// second call finds it empty and only closes.
void LogInUIController::Complete() {
    if (_transferCode) _transferCode->Close();
    // Taken first: the action may open another screen that opens this one's successor.
    if (VoidCallback done = std::exchange(_onLogInComplete, {})) done();
    ClosePanel();
}

}  // namespace tg
