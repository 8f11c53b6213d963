#include "ui/play/NoMoreMoveUIController.h"

#include "app/AndroidBackButtonManager.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "board/InGameCameraController.h"
#include "board/PlayBoardController.h"
#include "engine/core/Debug.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "ui/panels/GiftUIController.h"
#include "ui/play/AdBalloonController.h"
#include "ui/play/PanelKit.h"
#include "ui/play/PlaySceneUIController.h"
#include "ui/play/ResultUIController.h"

namespace tg {
namespace {

AndroidBackButtonManager::VoidCallback BackHandler(NoMoreMoveUIController* panel) {
    return BoundAction::Bind<&NoMoreMoveUIController::BackButtonEvent>(panel);
}

void RemoveBackHandler(NoMoreMoveUIController* panel) {
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(panel));
}

// Card geometry in canvas units: high on the screen, because the dead-end view lifts the camera
// and the stuck board sinks into the lower half, where it stays in view.
constexpr Vec2 kCardPos{0, 315};
constexpr Vec2 kCardSize{PanelKit::kCardWidth, 560};
constexpr Vec2 kHalfButton{240, 96};
constexpr float kRowY = 8;

}  // namespace

NoMoreMoveUIController* NoMoreMoveUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("NoMoreMoveUI", canvas);
    Stretch(root);
    // A light veil: the board must stay readable, but nothing under the panel may take a swipe.
    MakeBackdrop(root->transform())->SetColor({kShade.r, kShade.g, kShade.b, 0.3f});

    Image* card = MakePanel(root->transform(), "Card", kCardPos, kCardSize);
    Transform* c = card->transform();
    PanelKit::MakeBadge(c, "warning", {0, kCardSize.y / 2}, 112, kAccent);
    PanelKit::MakeTitle(c, "TitleText", TextKeys::NoMove_Title, {0, 186}, 500, 44);
    Text* body = MakeLabel(c, "InfoText", "", {0, 108}, {500, 84}, 27, {0.25f, 0.31f, 0.37f, 1});
    body->SetLineSpacing(1.1f);
    body->SetResizeTextForBestFit(true);
    body->SetResizeTextSizes(20, 27);
    TextLocalizationController* info = UiKit::Localize(body, TextKeys::NoMove_Text);

    Button* sort = PanelKit::MakeWideButton(c, "AdSortButton", TextKeys::Button_Sort, "",
                                            {-128, kRowY}, kHalfButton, kCalm);
    sort->SetPrimary(true);
    Button* giveUp = PanelKit::MakeWideButton(c, "GoToWorldButton", TextKeys::Button_GiveUp, "",
                                              {128, kRowY}, kHalfButton, kInk);
    Button* gift =
        PanelKit::MakeWideButton(c, "AdRewardButton", TextKeys::Button_Gift, "card_giftcard",
                                 {0, -104}, {PanelKit::kWideButton, 96}, kAccent);
    // The last button keeps the same margin to the card's edge as the buttons to its sides.
    Button* toBoard =
        PanelKit::MakeWideButton(c, "ReturnToGameButton", TextKeys::Button_ToBoard, "arrow_back",
                                 {0, -208}, {PanelKit::kWideButton, 80}, PanelKit::kSoft, kInk);

    PanelController::AddPanelAnimation(root);
    // The layout is complete before the panel wakes (it captures the give-up button's place).
    root->SetActive(false);
    auto* panel = root->AddComponent<NoMoreMoveUIController>();
    panel->_adSortButton = sort;
    panel->_goToWorldButton = giveUp;
    panel->_adRewardButton = gift;
    panel->_returnToGameButton = toBoard;
    panel->_infoText = info;
    root->SetActive(true);
    return panel;
}

void NoMoreMoveUIController::Awake() {
    _instance = this;
    if (_goToWorldButton)
        _goToWorldButtonPos = _goToWorldButton->gameObject()->rectTransform()->anchoredPosition();
}

void NoMoreMoveUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void NoMoreMoveUIController::Start() {
    if (_adSortButton) _adSortButton->AddListener([this] { OnAdSortButton(); });
    if (_returnToGameButton) _returnToGameButton->AddListener([this] { OnReturnToGameButton(); });
    if (_adRewardButton) _adRewardButton->AddListener([this] { OnAdRewardButton(); });
    if (_goToWorldButton) _goToWorldButton->AddListener([this] { OnGoToWorldButton(); });
    // Hidden without CloseUI: at scene start there is no HUD to bring back and the camera must
    // not leave the framing the scene starts with.
    CloseImmediate();
    RemoveBackHandler(this);
}

void NoMoreMoveUIController::SetOnUI(bool isAlreadyShowAds) {
    SetOnPanel(false);  // the warning below is its sound
    PlaySimpleSound("Sounds/SFX/block_warning");
    if (InGameCameraController* cam = InGameCameraController::_instance)
        cam->PlayNoMoreMoveCameraAction(kCameraMoveSeconds);
    if (auto* hud = PlaySceneUIController::_instance) hud->SetOnOffMainUI(false);
    _isAlreadyShowAds = isAlreadyShowAds;
    if (_adSortButton) _adSortButton->gameObject()->SetActive(!isAlreadyShowAds);
    if (_infoText)
        _infoText->SetLocalizationString(isAlreadyShowAds ? TextKeys::NoMove_Text2
                                                          : TextKeys::NoMove_Text);
    if (_goToWorldButton) {
        RectTransform* r = _goToWorldButton->gameObject()->rectTransform();
        // Alone in its row once the sort is spent.
        r->SetAnchoredPosition(isAlreadyShowAds ? Vec2(0, _goToWorldButtonPos.y)
                                                : _goToWorldButtonPos);
    }
    // Once only, even if a testing key finds the dead end again while the panel is open.
    RemoveBackHandler(this);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void NoMoreMoveUIController::CloseUI() {
    if (auto* hud = PlaySceneUIController::_instance) hud->SetOnOffMainUI(true);
    if (InGameCameraController* cam = InGameCameraController::_instance)
        cam->PlayGameCameraAction(kCameraMoveSeconds);
    ClosePanel();
    RemoveBackHandler(this);
}

void NoMoreMoveUIController::BackButtonEvent() {
    CloseUI();
}

void NoMoreMoveUIController::AdFinishCallback() {
    if (GameData::_playerStat) GameData::_playerStat->_isShowSortAd = true;
    GameData::SaveData(false);
    if (PlayBoardController* board = PlayBoardController::_instance)
        board->SortBuilding();
    else
        Debug::LogWarning("NoMoreMoveUIController: no board to sort");
    CloseUI();
}

void NoMoreMoveUIController::OnAdSortButton() {
    PanelKit::Click();
    Analytics::LogEvent("ad_sort", "is_show", "true");
    AdFinishCallback();
}

void NoMoreMoveUIController::OnReturnToGameButton() {
    PanelKit::Click();
    CloseUI();
}

void NoMoreMoveUIController::OnAdRewardButton() {
    // This panel stays open below.
    if (GiftUIController* gifts = GiftUIController::_instance) gifts->SetOnUI();
}

void NoMoreMoveUIController::OnGoToWorldButton() {
    // The result is looked at from the play framing.
    if (InGameCameraController* cam = InGameCameraController::_instance)
        cam->PlayGameCameraAction(kCameraMoveSeconds);
    GameData::ClearPrevData();  // the game is over: nothing to resume
    Analytics::LogEvent("ad_short", "is_show", "false");
    if (AdBalloonController* balloon = AdBalloonController::_instance) balloon->DisableAdballoon();
    if (ResultUIController* result = ResultUIController::_instance) {
        // A landmark on the board (a Master game played on after its clear) still ends in the
        // clear result.
        const int landmark = PanelKit::LandmarkTier();
        if (landmark > 0 && PanelKit::BoardMaxTier() == landmark)
            result->SetOnClearUI(false);
        else
            result->SetOnUI();
    }
    ClosePanel();
    RemoveBackHandler(this);
}

}  // namespace tg
