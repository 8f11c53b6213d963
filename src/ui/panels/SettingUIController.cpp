/*
 * Runs the settings screen: sound switches, language, graphics level, links and the account block.
 * Create builds the layout on an inactive root and fills the fields before activating it; Start
 * then attaches the presses, draws the stored values and hides the screen. A press changes the
 * stored setting first and redraws its control afterwards, so the control follows the store.
 * Signing in and redeeming a transfer code meet in OnSignedIn, which stores the login kind and may
 * lead to RestoreBackup. SetOnUI and CloseUI install and remove the same back-key handler.
 */
#include "ui/panels/SettingUIController.h"

#include <algorithm>

#include "TgVersion.h"
#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LanguageSelectUIController.h"
#include "app/LoadingUIController.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/SceneFlow.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/platform/SocialLoginService.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/Constants.h"
#include "model/GameData.h"
#include "ui/panels/CreditUIController.h"
#include "ui/panels/EcoBackdrop.h"
#include "ui/panels/SignInFlow.h"
#include "ui/panels/TransferCodeEntry.h"
#include "ui/panels/TransferCodeView.h"

namespace tg {
namespace {

constexpr const char* kClickSound = "Sounds/SFX/UI_button";
constexpr const char* kGameName = "Terraglob";
// Reaches 570 up and down from the centre; the lowest line, the version at y = -515 and 40 high,
// ends at -535.
constexpr Vec2 kCardSize{560, 1140};
// Left column of labels, right column of controls, in card units from its centre.
constexpr float kLabelX = -120, kControlX = 140;
constexpr Vec2 kSwitchSize{132, 62};
constexpr Vec2 kWideButton{460, 84};
// A light fill for the quieter controls, standing out on the paper card.
constexpr Color kSoft{0.91f, 0.88f, 0.82f, 1};

// SetOnUI and CloseUI both take their handler from here, so the removed one names the same method
// and object as the installed one.
AndroidBackButtonManager::VoidCallback BackHandler(SettingUIController* screen) {
    return BoundAction::Bind<&SettingUIController::BackButtonEvent>(screen);
}

// Gives an empty text while no localization manager exists, so callers need no check of their own.
std::string Localized(std::string_view key) {
    return LocalizationManager::_instance ? LocalizationManager::_instance->GetLocalizedString(key)
                                          : std::string();
}

// The label is 250 wide around x = -120 and so ends at 5, while the widest control, 230 around
// 140, begins at 25. Longer translations shrink from size 32 down to 18 to stay within that width.
Text* RowLabel(Transform* card, const std::string& name, std::string_view key, float y) {
    Text* label = UiKit::MakeLabel(card, name, "", {kLabelX, y}, {250, 64}, 32, UiKit::kInk,
                                   TextAnchor::MiddleLeft);
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextSizes(18, 32);
    UiKit::Localize(label, key);
    return label;
}

// A pill with a white knob at one end: the look of a switch that is on or off.
void MakeSwitchFace(Transform* button, const std::string& name, const Color& fill, bool knobRight) {
    Image* face = UiKit::MakePanel(button, name, {0, 0}, kSwitchSize, fill, kSwitchSize.y / 2);
    face->SetRaycastTarget(false);
    // (132 - 62) / 2 = 35 to either side. The knob is 50 wide, so its outer edge is at 60 and
    // leaves 6 units to the pill's end at 66.
    const float x = (kSwitchSize.x - kSwitchSize.y) / 2 * (knobRight ? 1.0f : -1.0f);
    Image* knob = UiKit::MakePanel(face->transform(), "Knob", {x, 0},
                                   {kSwitchSize.y - 12, kSwitchSize.y - 12}, UiKit::kWhite,
                                   (kSwitchSize.y - 12) / 2);
    knob->SetRaycastTarget(false);
}

// Both faces lie on top of each other, and ShowSwitch leaves one of them active, finding them by
// the names given here. The faces take no presses themselves; those go to the button on the
// background.
Button* MakeSwitch(Transform* card, const std::string& name, float y) {
    Image* bg =
        UiKit::MakePanel(card, name, {kControlX, y}, kSwitchSize, UiKit::kMuted, kSwitchSize.y / 2);
    auto* button = bg->gameObject()->AddComponent<Button>();
    MakeSwitchFace(bg->transform(), "OnSwitch", UiKit::kCalm, true);
    MakeSwitchFace(bg->transform(), "OffSwitch", UiKit::kMuted, false);
    return button;
}

Button* MakeWide(Transform* parent, const std::string& name, std::string_view key, float y,
                 const Color& color, const Color& labelColor = UiKit::kWhite) {
    Button* button = UiKit::MakeButton(parent, name, "", {0, y}, kWideButton, color, labelColor);
    UiKit::Localize(UiKit::ButtonLabel(button), key);
    return button;
}

// A sign-in block: the sign-in button and, in its place once signed in, the sign-out one beside
// the transfer code of the account.
GameObject* MakeLogInBlock(Transform* card, const std::string& name, float y) {
    GameObject* block = UiKit::MakeGroup(card, name, {0, y}, kWideButton);
    MakeWide(block->transform(), "DisconnectedButton", TextKeys::Setting_LogIn, 0, UiKit::kCalm);
    // Two halves with a gap of 16: each is (460 - 16) / 2 = 222 wide and centred 119 from the
    // middle, so they span -230 to -8 and 8 to 230.
    const Vec2 half{(kWideButton.x - 16) / 2, kWideButton.y};
    const float side = (kWideButton.x - half.x) / 2;
    Button* out = UiKit::MakeButton(block->transform(), "ConnectedButton", "", {-side, 0}, half,
                                    kSoft, UiKit::kInk);
    UiKit::Localize(UiKit::ButtonLabel(out), TextKeys::Setting_LogOut);
    TransferCodeView::Create(block->transform(), {side, 0}, half);
    return block;
}

// Null when the block, the child or its Button is absent; the callers test the result before using
// it.
Button* ButtonAt(GameObject* block, std::string_view name) {
    if (!block) return nullptr;
    Transform* t = block->transform()->Find(name);
    return t ? t->gameObject()->GetComponent<Button>() : nullptr;
}

}  // namespace

std::string SettingUIController::VersionLine() {
    return std::string("Ver ") + TG_VERSION;
}

std::string SettingUIController::HelpMailUrl() {
    // The game's name goes into the address unescaped, so it must hold no spaces or characters
    // with a meaning in a URL. The body is left empty for the player to fill in.
    return std::string("mailto:") + TG_SUPPORT_MAIL + "?subject=" + kGameName + "&body=";
}

std::string SettingUIController::MoreGamesUrl() {
    // The desktop takes the page of every store but the iPhone's.
    return TG_DEVELOPER_PAGE_URL;
}

SettingUIController* SettingUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("SettingUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());
    Image* card = MakePanel(root->transform(), "Card", {0, 0}, kCardSize);
    Transform* c = card->transform();

    Text* title = MakeLabel(c, "TitleText", "", {0, 490}, {400, 72}, 46);
    Localize(title, TextKeys::Setting_Title, false);
    Button* close = MakeIconButton(c, "CloseButton", "close", {220, 505}, 72, kSoft);
    close->SetPrimary(true);

    RowLabel(c, "MusicText", TextKeys::Setting_Music, 380);
    Button* bgm = MakeSwitch(c, "BgmButton", 380);
    RowLabel(c, "SoundText", TextKeys::Setting_Sound, 285);
    Button* sfx = MakeSwitch(c, "SfxButton", 285);

    RowLabel(c, "LanguageText", TextKeys::Setting_Language, 190);
    Button* language =
        MakeButton(c, "LanguageButton", "", {kControlX, 190}, {230, 72}, kInk, kWhite);

    RowLabel(c, "GraphicsText", TextKeys::Setting_Graphics, 95);
    Image* track =
        MakePanel(c, "EcoButton", {kControlX, 105}, {kEcoKnobStep * 2 + 64, 40}, kSoft, 20);
    Button* eco = track->gameObject()->AddComponent<Button>();
    Image* knob =
        MakePanel(track->transform(), "EcoSlideFg", {-kEcoKnobStep, 0}, {56, 56}, kAccent, 28);
    knob->SetRaycastTarget(false);
    Text* ecoState = MakeLabel(c, "EcoStateText", "", {kControlX, 55}, {230, 40}, 26, kCalm);

    Button* help = MakeWide(c, "HelpButton", TextKeys::Setting_Help, -40, kCalm);
    Button* credit = MakeWide(c, "CreditButton", TextKeys::Setting_Credits, -140, kCalm);
    Button* moreGames = MakeWide(c, "MoreGamesButton", TextKeys::Setting_MoreGames, -240, kAccent);
    // The two blocks share one place on the card; SetOnUI decides which one is shown.
    GameObject* apple = MakeLogInBlock(c, "AppleLogInUI", -350);
    GameObject* other = MakeLogInBlock(c, "AndLogInUI", -350);
    TransferCodeEntry* entry =
        TransferCodeEntry::Create(c, {0, -445}, {kWideButton.x, 70}, {0, -445});
    Text* version = MakeLabel(c, "VersionText", "", {0, -515}, {400, 40}, 24, kMuted);

    PanelController::AddPanelAnimation(root);
    // Keeps Awake and Start from running until the fields below are filled, since Start skips any
    // button it finds null.
    root->SetActive(false);
    auto* screen = root->AddComponent<SettingUIController>();
    screen->_bgmButton = bgm;
    screen->_sfxButton = sfx;
    screen->_languageButton = language;
    screen->_languageButtonText = ButtonLabel(language);
    screen->_helpButton = help;
    screen->_ecoButton = eco;
    screen->_ecoSlideFgImage = knob;
    screen->_ecoStateText = ecoState;
    screen->_creditButton = credit;
    screen->_moreGamesButton = moreGames;
    screen->_closeButton = close;
    screen->_versionText = version;
    screen->_appleLogInUI = apple;
    screen->_andLogInUI = other;
    screen->_transferCodeEntry = entry;
    root->SetActive(true);
    return screen;
}

void SettingUIController::Awake() {
    _instance = this;
}

void SettingUIController::OnDestroy() {
    // Leaves the pointer alone if another settings screen has taken it over.
    if (_instance == this) _instance = nullptr;
}

void SettingUIController::Start() {
    if (_bgmButton)
        _bgmButton->AddListener([this] {
            AudioManager* audio = AudioManager::GetSharedInstance();
            // The switch is drawn from the state read back after the change, not from a copy kept
            // here, so it cannot drift from what the audio manager holds.
            audio->SetMute(!AudioManager::IsBgmMute());
            PlaySimpleSound(kClickSound);
            ShowSwitch(_bgmButton.get(), AudioManager::IsBgmMute());
        });
    if (_sfxButton)
        _sfxButton->AddListener([this] {
            AudioManager* audio = AudioManager::GetSharedInstance();
            // Muted first: the switch's own click is already silent when it turns effects off.
            audio->SetSfxMute(!AudioManager::IsSfxMute());
            PlaySimpleSound(kClickSound);
            ShowSwitch(_sfxButton.get(), AudioManager::IsSfxMute());
        });
    if (_closeButton)
        _closeButton->AddListener([this] {
            PlaySimpleSound(kClickSound);
            CloseUI();
        });
    if (_languageButton)
        _languageButton->AddListener([] {
            PlaySimpleSound(kClickSound);
            if (LanguageSelectUIController::_instance)
                LanguageSelectUIController::_instance->SetOnUI();
        });
    if (_helpButton)
        _helpButton->AddListener([] {
            PlaySimpleSound(kClickSound);
            UrlOpener::Open(HelpMailUrl());
        });
    if (_ecoButton)
        _ecoButton->AddListener([this] {
            PlaySimpleSound(kClickSound);
            StepEcoLevel();
        });
    if (_creditButton)
        _creditButton->AddListener([] {
            if (CreditUIController::_instance) CreditUIController::_instance->SetOnUI();
        });
    if (_moreGamesButton)
        _moreGamesButton->AddListener([] {
            PlaySimpleSound(kClickSound);
            UrlOpener::Open(MoreGamesUrl());
        });
    // Has to come before the two listeners below, which are attached to the buttons it finds. The
    // buttons of _appleLogInUI get no listener.
    FindLogInButtons();
    if (_logInButton)
        _logInButton->AddListener([this] {
            PlaySimpleSound(kClickSound);
            LogInButtonEvent();
        });
    // A redeemed code counts as a sign-in from here on: the same login kind, the same buttons and
    // the same question about the backup.
    if (_transferCodeEntry) _transferCodeEntry->_onRedeemed = [this] { OnSignedIn(); };
    if (_logOutButton)
        _logOutButton->AddListener([] {
            // The buttons swap the next time the screen opens; the login kind stays.
            if (SocialLoginService* service = SocialLoginService::Active()) service->SignOut();
        });

    ShowSwitch(_bgmButton.get(), AudioManager::IsBgmMute());
    ShowSwitch(_sfxButton.get(), AudioManager::IsSfxMute());
    // Create left this button's label empty, and it stays so here unless both singletons exist by
    // now. The font is chosen by language, as the label is written in that language's own script.
    if (LocalizationManager* loc = LocalizationManager::_instance;
        loc && LanguageSelectUIController::_instance && _languageButtonText) {
        const SystemLanguage current = loc->GetCurrentSystemLanguage();
        _languageButtonText->SetFont(
            LanguageSelectUIController::_instance->GetLanguageButtonFont(current));
        _languageButtonText->SetText(
            LanguageSelectUIController::_instance->GetLanguageButtonString(current));
    }
    if (_versionText) _versionText->SetText(VersionLine());
    ShowEcoLevel(GameData::GetEcoLevel());
    // Last, once every control has its first look. ClosePanel is enough because no back-key
    // handler is installed before SetOnUI.
    ClosePanel();
}

void SettingUIController::SetOnUI() {
    SetOnPanel(true);
    // The desktop shows the block of every platform but the iPhone.
    if (_andLogInUI) _andLogInUI->SetActive(true);
    if (_appleLogInUI) _appleLogInUI->SetActive(false);
    const SocialLoginService* service = SocialLoginService::Active();
    // Asked anew at each opening, which is how a sign-out made earlier comes to show. With no
    // service the player counts as signed out.
    ShowLogIn(service && service->IsAuthenticated());
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void SettingUIController::CloseUI() {
    ClosePanel();
    // Reads the pointer directly and accepts null, so closing also works when no back-key manager
    // exists.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(this));
}

void SettingUIController::BackButtonEvent() {
    CloseUI();
}

void SettingUIController::StepEcoLevel() {
    // Steps up by one and goes from kEcoLevels - 1 back to 0, so one button reaches every level.
    const int level = (GameData::GetEcoLevel() + 1) % kEcoLevels;
    GameData::SetEcoLevel(level);
    ShowEcoLevel(level);
    // The backdrop is told directly, so a change shows at once behind the screen; where there is
    // none, the stored level is all that changes.
    if (EcoBackdrop* backdrop = EcoBackdrop::_current) backdrop->SetEcoLevel(level);
}

void SettingUIController::ShowEcoLevel(int level) {
    level = std::clamp(level, 0, kEcoLevels - 1);  // a damaged store shows the lowest level
    // Level 0 puts the knob at -kEcoKnobStep, level 1 at 0 and level 2 at +kEcoKnobStep.
    if (_ecoSlideFgImage)
        _ecoSlideFgImage->gameObject()->rectTransform()->SetAnchoredPosition(
            {kEcoKnobStep * static_cast<float>(level) - kEcoKnobStep, 0});
    if (_ecoStateText) {
        std::string text = Localized(TextKeys::Graphic_Level);
        // Levels are stored from 0 but shown from 1: the first star in the text becomes "1" at
        // level 0 and "3" at level 2. A translation without a star is shown unchanged.
        if (const auto star = text.find('*'); star != std::string::npos)
            text.replace(star, 1, std::to_string(level + 1));
        _ecoStateText->SetText(text);
    }
}

// Takes the mute state, so the meaning is turned round: true shows the "OffSwitch" face and false
// the "OnSwitch" one.
void SettingUIController::ShowSwitch(Button* button, bool isMute) {
    if (!button) return;
    if (Transform* on = button->transform()->Find("OnSwitch")) on->gameObject()->SetActive(!isMute);
    if (Transform* off = button->transform()->Find("OffSwitch"))
        off->gameObject()->SetActive(isMute);
}

// Swaps the controls inside _andLogInUI only, relying on FindLogInButtons having run in Start.
void SettingUIController::ShowLogIn(bool isSignedIn) {
    if (_logInButton) _logInButton->gameObject()->SetActive(!isSignedIn);
    if (_logOutButton) _logOutButton->gameObject()->SetActive(isSignedIn);
    // The transfer code is for a signed-in account only.
    if (_andLogInUI)
        if (Transform* code = _andLogInUI->transform()->Find("TransferCodeView"))
            code->gameObject()->SetActive(isSignedIn);
}

void SettingUIController::FindLogInButtons() {
    GameObject* block = _andLogInUI.get();
    _logInButton = ButtonAt(block, "DisconnectedButton");
    _logOutButton = ButtonAt(block, "ConnectedButton");
}

void SettingUIController::LogInButtonEvent() {
    // The loading screen goes up before the request, and `answer` takes it down on every path, the
    // one without a service included.
    if (LoadingUIController* loading = LoadingUIController::_instance) loading->SetOnUI();
    Ref<SettingUIController> self = this;
    auto answer = [self](bool success) {
        // Closed before the test of `self`, so the loading screen does not stay up when this
        // screen is gone by the time the answer arrives.
        if (LoadingUIController* loading = LoadingUIController::_instance) loading->CloseUI();
        if (!self) return;
        if (success)
            self->OnSignedIn();
        else
            SignInFlow::ShowFailure(TextKeys::Pop_Notice_Text2);
    };
    SocialLoginService* service = SocialLoginService::Active();
    if (!service) {
        Debug::LogWarning("SettingUIController: no social login service");
        // A missing service goes through the same callback as a refused sign-in, so the player
        // sees the same failure notice.
        answer(false);
        return;
    }
    service->Authenticate(answer);
}

void SettingUIController::OnSignedIn() {
    // Stored before the backup is looked for, so the player stays signed in whatever comes of it.
    GameData::SetLogInType(Enums::LogInType::SocialLogIn);
    ShowLogIn(true);
    Ref<SettingUIController> self = this;
    SignInFlow::JoinBackup(
        SignInFlow::Ask::Always,
        [self](const Bytes& record) {
            // The reply may come after the screen has been destroyed; the record is then dropped.
            if (self) self->RestoreBackup(record);
        },
        nullptr);
}

void SettingUIController::RestoreBackup(const Bytes& record) {
    // Bytes that do not decode change nothing: the screen stays for another try.
    if (!SceneFlow::RestoreToWorld(record)) return;
    // Reached only after a successful restore. CloseUI also takes the back-key handler away, so it
    // does not outlast the screen.
    CloseUI();
}

}  // namespace tg
