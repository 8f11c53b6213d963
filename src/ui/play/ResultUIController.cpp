#include "ui/play/ResultUIController.h"

#include <algorithm>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/GameManager.h"
#include "app/LocalizationManager.h"
#include "app/SceneFlow.h"
#include "app/TextKeys.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "board/InGameCameraController.h"
#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/MaterialIcons.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "ui/play/AdBalloonController.h"
#include "ui/play/FlashUIController.h"
#include "ui/play/PanelKit.h"
#include "ui/play/PlayBackdrop.h"
#include "ui/play/PlaySceneManager.h"
#include "ui/play/PlaySceneUIController.h"
#include "ui/play/ShareUIController.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

constexpr const char* kBgmSequence = "BgmVolumeSequence";
constexpr const char* kTouchSequence = "DelaySetOnTouch";

// Share-button fade rates (alpha per second): gone at once when a drag begins, back over half
// a second after it ends.
constexpr float kShareFadeOut = 100.0f;
constexpr float kShareFadeIn = 2.0f;

// The card sits this far above the screen's bottom edge.
constexpr Vec2 kCardSize{PanelKit::kCardWidth, 310};
constexpr float kCardBottom = 32;

// The badge: gold for a clear, the calm teal for a game given up.
constexpr Color kGold{0.96f, 0.73f, 0.22f, 1};

AndroidBackButtonManager::VoidCallback BackHandler(ResultUIController* panel) {
    return BoundAction::Bind<&ResultUIController::BackButtonEvent>(panel);
}

TextLocalizationController* BindingOf(Text* label) {
    return label ? label->gameObject()->GetComponent<TextLocalizationController>() : nullptr;
}

// A label's binding with the object's own label already bound, so its start never puts the
// layout's key over a text set in code.
TextLocalizationController* BoundLabel(Text* label, std::string_view key) {
    TextLocalizationController* binding = UiKit::Localize(label, key);
    binding->_text = label;
    return binding;
}

Country SelectedCountry() {
    return GameData::_playerStat ? GameData::_playerStat->_selectedCountry : Country::Egypt;
}

std::string CountryName() {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetCountryName(SelectedCountry()) : std::string();
}

std::string LandmarkName() {
    LocalizationManager* loc = LocalizationManager::_instance;
    return loc ? loc->GetBuildingName(SelectedCountry(), PanelKit::LandmarkTier()) : std::string();
}

}  // namespace

ResultUIController* ResultUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("ResultUI", canvas);
    Stretch(root);

    // The whole screen is the scroll view: a drag anywhere off the buttons turns the view. Its
    // clear image also keeps the pointer from the board below.
    GameObject* view = GameObject::CreateUI("ScrollView", root->transform());
    Stretch(view);
    view->AddComponent<Image>()->SetColor(Color::Clear());
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    GameObject* contents = GameObject::CreateUI("Contents", view->transform());
    Place(contents, {0, 0}, {1, 1}, {0, 0}, {2 * kScrollRange, 0});
    scroll->SetContent(contents->rectTransform());
    scroll->SetEnabled(false);  // until SetOnTouch

    // Top: the title on a dark ribbon under a round badge.
    Image* ribbon = MakePanel(root->transform(), "TitleBanner", {0, 505},
                              {PanelKit::kCardWidth, 118}, kInk, 40);
    GameObject* badge =
        PanelKit::MakeBadge(root->transform(), "emoji_events", {0, 592}, 104, kGold);
    Text* title = MakeLabel(ribbon->transform(), "TitleText", "", {0, -4}, {500, 90}, 46, kWhite);
    title->SetFontStyle(FontStyle::Bold);
    title->SetResizeTextForBestFit(true);
    title->SetResizeTextSizes(30, 46);
    BoundLabel(title, TextKeys::Finish_Title);

    // Bottom: what happened, and where to go from here, on a low card: the winning merge lands
    // in the board's front row, which must stay in view above it on every screen shape.
    Image* card = MakePanel(root->transform(), "Card", {0, 0}, kCardSize);
    Place(card->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, kCardBottom + kCardSize.y / 2}, kCardSize);
    Transform* c = card->transform();
    Text* subtitle = MakeLabel(c, "SubtitleText", "", {0, 100}, {500, 68}, 28, kInk);
    subtitle->SetLineSpacing(1.05f);
    subtitle->SetResizeTextForBestFit(true);
    subtitle->SetResizeTextSizes(20, 28);
    BoundLabel(subtitle, TextKeys::Finish_Text);
    const Vec2 primary{PanelKit::kWideButton, 92};
    Button* restart = PanelKit::MakeWideButton(c, "RestartButton", TextKeys::Button_Restart,
                                               "replay", {0, 14}, primary, kAccent);
    Button* keepOn = PanelKit::MakeWideButton(c, "ContinueButton", TextKeys::Button_Continue,
                                              "play_arrow", {0, 14}, primary, kCalm);
    restart->SetPrimary(true);
    keepOn->SetPrimary(true);
    Button* world = PanelKit::MakeWideButton(c, "GoToWorldButton", TextKeys::Button_World, "public",
                                             {0, -90}, {PanelKit::kWideButton, 84}, kInk);
    // Stands clear above the card's right corner: off the board's front and off the subtitle,
    // shadow included.
    constexpr float kShare = 100;
    Button* share =
        MakeIconButton(root->transform(), "ShareButton", "share", {0, 0}, kShare, kPaper, kCalm);
    Place(share->gameObject(), {0.5f, 0}, {0.5f, 0},
          {215, kCardBottom + kCardSize.y + 24 + kShare / 2}, {kShare, kShare});
    auto* shareGroup = share->gameObject()->AddComponent<CanvasGroup>();

    PanelController::AddPanelAnimation(root);
    root->SetActive(false);
    auto* panel = root->AddComponent<ResultUIController>();
    panel->_titleText = title;
    panel->_subtitleText = subtitle;
    panel->_restartButton = restart;
    panel->_goToWorldButton = world;
    panel->_continueButton = keepOn;
    panel->_shareButton = share;
    panel->_scrollView = scroll;
    panel->_contents = contents->rectTransform();
    panel->_shareButtonCanvasGroup = shareGroup;
    if (Transform* icon = badge->transform()->Find("Icon"))
        panel->_badgeIcon = icon->gameObject()->GetComponent<Text>();
    root->SetActive(true);
    return panel;
}

void ResultUIController::Awake() {
    _instance = this;
}

void ResultUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void ResultUIController::Start() {
    if (_restartButton) _restartButton->AddListener([this] { OnRestartButton(); });
    if (_goToWorldButton) _goToWorldButton->AddListener([this] { OnGoToWorldButton(); });
    if (_shareButton) _shareButton->AddListener([this] { OnShareButton(); });
    if (_continueButton) _continueButton->AddListener([this] { OnContinueButton(); });
    if (_scrollView) {
        _scrollView->onBeginDrag().AddListener([this](PointerEventData&) { OnBeginScroll(); });
        _scrollView->onEndDrag().AddListener([this](PointerEventData&) { OnEndScroll(); });
        _scrollView->onValueChanged().AddListener([this](Vec2) { OnScrollValueChanged(); });
    }
    CloseUI();
}

// ---------------------------------------------------------------------------------------------
// Opening

void ResultUIController::FillTitle() {
    if (TextLocalizationController* binding = BindingOf(_titleText.get()))
        binding->SetLocalizationStringWithReplace(TextKeys::Finish_Title, "*", CountryName());
}

void ResultUIController::SetBadge(std::string_view icon, const Color& color) {
    if (!_badgeIcon) return;
    MaterialIcons::Apply(_badgeIcon.get(), icon);
    if (Transform* disc = _badgeIcon->transform()->parent())
        if (auto* image = disc->gameObject()->GetComponent<Image>()) image->SetColor(color);
}

void ResultUIController::ReportGameFinished() {
    if (!GameData::_playerStat) return;
    GameManager::GetSharedInstance()->ProgressMission(
        Enums::MissionType::PlayOneTime, static_cast<int>(GameData::_playerStat->_selectedCountry),
        0);
}

void ResultUIController::ShowRestartOrContinue(bool continueShown) {
    if (_restartButton) _restartButton->gameObject()->SetActive(!continueShown);
    if (_continueButton) _continueButton->gameObject()->SetActive(continueShown);
}

void ResultUIController::SetOnUI() {
    SetOnPanel(false);  // the result sound below is its sound
    ReportGameFinished();
    FillTitle();
    // Plain text, not through the binding: the goal building and how many tiers were missing.
    const int landmark = PanelKit::LandmarkTier();
    const int missing = landmark - PanelKit::BoardMaxTier();
    std::string text = PanelKit::Localized(TextKeys::Finish_Text2);
    text = LocalizationManager::ReplaceAll(std::move(text), "*", LandmarkName());
    text = LocalizationManager::ReplaceAll(std::move(text), "@", std::to_string(missing));
    if (_subtitleText) {
        _subtitleText->SetText(text);
        // The font the binding would have given it.
        if (LocalizationManager* loc = LocalizationManager::_instance)
            _subtitleText->SetFont(loc->GetRegularFont());
    }
    SetBadge("flag", UiKit::kCalm);
    ShowRestartOrContinue(false);
    BeginResult();
}

void ResultUIController::SetOnClearUI(bool isWithContinue) {
    SetOnPanel(false);
    ReportGameFinished();
    FillTitle();
    const bool master = GameData::_playerStat &&
                        GameData::_playerStat->_selectedDifficulty == DifficultyState::Master;
    TextLocalizationController* subtitle = BindingOf(_subtitleText.get());
    if (master && !isWithContinue) {
        // Every landmark of the country stands: the master's farewell, under fireworks.
        if (PlayBackdrop* backdrop = PlayBackdrop::_current) backdrop->SetOnFirework();
        if (subtitle)
            subtitle->SetLocalizationStringWithReplace(TextKeys::Finish_Text3, "*", CountryName());
    } else if (subtitle) {
        subtitle->SetLocalizationStringWithReplace(TextKeys::Finish_Text, "*", LandmarkName());
    }
    SetBadge("emoji_events", kGold);
    ShowRestartOrContinue(master && isWithContinue);
    BeginResult();
}

void ResultUIController::BeginResult() {
    _duckedTrack = static_cast<int>(SelectedCountry());
    StopSequence(kBgmSequence);
    StartSequence(kBgmSequence, BgmVolumeSequence(_duckedTrack));
    PlaySimpleSound("Sounds/SFX/Game_Result");
    StopSequence(kTouchSequence);
    StartSequence(kTouchSequence, DelaySetOnTouch());
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

Sequence ResultUIController::BgmVolumeSequence(int track) {
    // The music index is the country's value.
    PanelKit::FadeMusic(track, kDuckVolume, kDuckFadeSeconds);
    co_await Wait(kDuckHoldSeconds);
    PanelKit::FadeMusic(track, 1.0f, kRestoreFadeSeconds);
}

bool ResultUIController::IsBgmDucked() const {
    return IsSequenceRunning(kBgmSequence);
}

void ResultUIController::EndBgmDuck() {
    if (!IsBgmDucked()) return;
    StopSequence(kBgmSequence);
    PanelKit::FadeMusic(_duckedTrack, 1.0f, kRestoreFadeSeconds);
}

Sequence ResultUIController::DelaySetOnTouch() {
    co_await Wait(kTouchDelay);
    SetOnTouch();
}

void ResultUIController::SetOnTouch() {
    if (_scrollView) _scrollView->SetEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Closing and the back key

void ResultUIController::CloseUI() {
    ClosePanel();
}

void ResultUIController::BackButtonEvent() {
    // The back key took this handler off the list; putting it back swallows the key.
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

// ---------------------------------------------------------------------------------------------
// Turning the view

void ResultUIController::OnBeginScroll() {
    _isDrag = true;
}

void ResultUIController::OnEndScroll() {
    _isDrag = false;
}

float ResultUIController::CameraAngle(float contentX) {
    return std::clamp(contentX / kScrollPerDegree, -kMaxTurnDegrees, kMaxTurnDegrees);
}

void ResultUIController::OnScrollValueChanged() {
    if (!_contents) return;
    if (InGameCameraController* cam = InGameCameraController::_instance)
        cam->SetMainCamAnchorRotate(CameraAngle(_contents->anchoredPosition().x));
}

void ResultUIController::Update() {
    if (!_shareButtonCanvasGroup) return;
    const float dt = Time::deltaTime();
    const float alpha = _shareButtonCanvasGroup->alpha();
    _shareButtonCanvasGroup->SetAlphaValue(_isDrag ? std::max(0.0f, alpha - kShareFadeOut * dt)
                                                   : std::min(1.0f, alpha + kShareFadeIn * dt));
}

// ---------------------------------------------------------------------------------------------
// Buttons

void ResultUIController::OnRestartButton() {
    PanelKit::Click();
    Analytics::LogEvent("result", "result_flow", "restart");
    SceneFlow::PlayAgain();
}

void ResultUIController::OnGoToWorldButton() {
    GameData::ClearPrevData();
    Analytics::LogEvent("max_tier", "tier", std::to_string(PanelKit::BoardMaxTier()));
    Analytics::LogEvent("result", "result_flow", "go_to_world");
    PanelKit::Click();
    SceneFlow::BackToWorld();
}

void ResultUIController::OnShareButton() {
    if (FlashUIController* flash = FlashUIController::_instance) flash->SetOnUI();
    // The result stays open below the share panel.
    if (ShareUIController* share = ShareUIController::_instance) share->SetOnUI();
}

void ResultUIController::OnContinueButton() {
    if (auto* hud = PlaySceneUIController::_instance) hud->SetOnOffMainUI(true);
    if (PlaySceneManager* driver = PlaySceneManager::_instance) driver->SetOnOffInput(true);
    if (AdBalloonController* balloon = AdBalloonController::_instance) balloon->EnableAdballoon();
    if (PlayBackdrop* backdrop = PlayBackdrop::_current) backdrop->SetOffFireWork();
    StopSequence(kTouchSequence);
    if (_scrollView) _scrollView->SetEnabled(false);
    if (_contents) _contents->SetAnchoredPosition({0, 0});
    _isDrag = false;
    if (InGameCameraController* cam = InGameCameraController::_instance)
        cam->SetMainCamAnchorRotate(0);
    // The game goes on: the music comes back now rather than with the panel's end.
    EndBgmDuck();
    ClosePanel();
    // Without this handler the back key reaches the play screen's pause panel again.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(this));
}

}  // namespace tg
