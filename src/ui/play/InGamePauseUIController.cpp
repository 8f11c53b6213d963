/*
 * Builds the pause card of the play scene and runs its four choices: resume, restart, leave for
 * the world, and settings. Create lays out the card and hands the buttons to the component, Start
 * wires them and hides the panel, and SetOnUI and CloseUI then show and hide it together with its
 * back-key handler. Restart and leave go through a yes/no pop-up first, and only its yes reaches
 * RestartGame or GoToMain. The board, the driver, the pop-up and the settings panel are found
 * through their static instances, each tested for null before use.
 */
#include "ui/play/InGamePauseUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/PopupUIController.h"
#include "app/SceneFlow.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "board/PlayBoardController.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "model/GameData.h"
#include "ui/panels/SettingUIController.h"
#include "ui/play/PanelKit.h"
#include "ui/play/PlaySceneManager.h"

namespace tg {
namespace {

// Opening and closing both build the callback here, so the removal names the same method on the
// same panel as the registration did.
AndroidBackButtonManager::VoidCallback BackHandler(InGamePauseUIController* panel) {
    return BoundAction::Bind<&InGamePauseUIController::BackButtonEvent>(panel);
}

// The four buttons sit 120 apart and are 100 high, which leaves gaps of 20. The lowest is centred
// at -240 and ends at -290, 55 above the card's lower edge at -345.
constexpr Vec2 kCardSize{540, 690};
constexpr Vec2 kButtonSize{460, 100};

// Opens the scene's pop-up with a yes/no question; `yes` runs on this panel if it still lives.
void Confirm(InGamePauseUIController* panel, std::string_view titleKey, std::string_view textKey,
             void (InGamePauseUIController::*yes)()) {
    PopupUIController* popup = PopupUIController::_instance;
    // Without a pop-up the question counts as unanswered: `yes` does not run, so nothing is
    // restarted or left unconfirmed.
    if (!popup) {
        Debug::LogWarning("InGamePauseUIController: no pop-up to confirm with");
        return;
    }
    // The answer comes later, when the panel may already be destroyed, so the callback holds a Ref
    // it can test rather than the bare pointer.
    Ref<InGamePauseUIController> self = panel;
    popup->SetOnPopupUI(
        PanelKit::Localized(titleKey), PanelKit::Localized(textKey),
        PanelKit::Localized(TextKeys::Button_Yes), PanelKit::Localized(TextKeys::Button_No),
        [self, yes] {
            if (self) (self.get()->*yes)();
        },
        nullptr);  // No: the pause panel stays as it is
}

}  // namespace

InGamePauseUIController* InGamePauseUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("InGamePauseUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());

    Image* card = MakePanel(root->transform(), "Card", {0, 0}, kCardSize);
    Transform* c = card->transform();
    // Half the card's height, 345, puts the badge's centre on the card's top edge.
    PanelKit::MakeBadge(c, "pause", {0, kCardSize.y / 2}, 112, kCalm);
    PanelKit::MakeTitle(c, "TitleText", TextKeys::Pause_Title, {0, 240}, 460, 50);
    Button* resume = PanelKit::MakeWideButton(c, "CloseButton", TextKeys::Button_Resume,
                                              "play_arrow", {0, 120}, kButtonSize, kAccent);
    resume->SetPrimary(true);
    Button* restart = PanelKit::MakeWideButton(c, "RestartButton", TextKeys::Button_Restart,
                                               "replay", {0, 0}, kButtonSize, kCalm);
    Button* world = PanelKit::MakeWideButton(c, "GoToMainButton", TextKeys::Button_World, "public",
                                             {0, -120}, kButtonSize, kInk);
    Button* settings =
        PanelKit::MakeWideButton(c, "SettingButton", TextKeys::Button_Settings, "settings",
                                 {0, -240}, kButtonSize, PanelKit::kSoft, kInk);

    PanelController::AddPanelAnimation(root);
    // The root stays inactive until the button fields are filled in, because Start skips any
    // button that is still null and would leave it without a listener.
    root->SetActive(false);
    auto* panel = root->AddComponent<InGamePauseUIController>();
    panel->_closeButton = resume;
    panel->_restartButton = restart;
    panel->_goToMainButton = world;
    panel->_settingButton = settings;
    root->SetActive(true);
    return panel;
}

void InGamePauseUIController::Awake() {
    _instance = this;
}

void InGamePauseUIController::OnDestroy() {
    // Clears the pointer only if it is still this panel's own, so a newer panel that has already
    // registered itself keeps its place.
    if (_instance == this) _instance = nullptr;
}

void InGamePauseUIController::Start() {
    if (_closeButton) _closeButton->AddListener([this] { OnCloseButton(); });
    if (_settingButton) _settingButton->AddListener([this] { OnSettingButton(); });
    if (_restartButton) _restartButton->AddListener([this] { OnRestartButton(); });
    if (_goToMainButton) _goToMainButton->AddListener([this] { OnGoToMainButton(); });
    // The root was left active by Create, so the panel has to be hidden here before play begins.
    CloseUI();
}

// The driver's flag is read once, at opening. With no driver in the scene the check is passed over
// and the panel opens.
void InGamePauseUIController::SetOnUI() {
    // The pause waits for the board at rest: never during a swipe, the broom's rest or the
    // win, from the landmark until the result lets play go on (else the result would open
    // under the pause and the two would hold the back key between them).
    if (const PlaySceneManager* driver = PlaySceneManager::_instance;
        driver && !driver->_isInputEnable) {
        Debug::Log("InGamePauseUIController: no pause while the board is busy");
        return;
    }
    SetOnPanel(true);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

// Also runs from Start, before any handler has been set, and skips the removal when there is no
// back-button manager.
void InGamePauseUIController::CloseUI() {
    ClosePanel();
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(this));
}

void InGamePauseUIController::BackButtonEvent() {
    CloseUI();
}

void InGamePauseUIController::OnCloseButton() {
    PanelKit::Click();
    CloseUI();
}

void InGamePauseUIController::OnSettingButton() {
    // Closing first takes this panel's back handler away before the settings open, so the two
    // panels are not up together.
    CloseUI();
    if (SettingUIController* settings = SettingUIController::_instance) settings->SetOnUI();
}

// Restart and leave play no click: the pop-up's opening sound stands for it.
void InGamePauseUIController::OnRestartButton() {
    Confirm(this, TextKeys::Pop_Caution_Title, TextKeys::Pop_Caution_Restart,
            &InGamePauseUIController::RestartGame);
}

void InGamePauseUIController::OnGoToMainButton() {
    Confirm(this, TextKeys::Pop_Exit_Title, TextKeys::Pop_Exit_Text,
            &InGamePauseUIController::GoToMain);
}

void InGamePauseUIController::RestartGame() {
    CloseUI();
    // The stored game is cleared before saving, so the save records the cleared state. The board
    // is then dealt anew before the driver starts its game over on it.
    GameData::ClearPrevData();
    GameData::SaveData(false);
    // A fresh deal on the same board, without loading the scene again.
    if (PlayBoardController* board = PlayBoardController::_instance) board->RegenerateBoard();
    if (PlaySceneManager* driver = PlaySceneManager::_instance) driver->RegenerateGame();
}

void InGamePauseUIController::GoToMain() {
    SceneFlow::BackToWorld();
}

}  // namespace tg
