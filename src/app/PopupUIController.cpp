/*
 * Shows one message at a time on a shared card and turns the player's answer into a stored action.
 * Create builds the layout and wires the fields; Awake then notes where the OK button belongs, and
 * Start attaches the listeners and hides the card. Opening stores the new actions, fills the
 * labels and registers the back key, while every way of closing goes through CloseUI, which takes
 * that key handler off again. OK and Cancel discard the dismiss action, whereas the corner button
 * and the back key run it.
 */
#include "app/PopupUIController.h"

#include <utility>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

void ClickSound() {
    PlaySimpleSound("Sounds/SFX/UI_button");
}

// Opening registers this handler and CloseUI builds a second one to remove it, so both must bind
// the same method and object.
AndroidBackButtonManager::VoidCallback BackHandler(PopupUIController* p) {
    return BoundAction::Bind<&PopupUIController::BackButtonEvent>(p);
}

}  // namespace

void PopupUIController::Awake() {
    _instance = this;
    // Both positions are read before any opening moves the OK button. The two-button form needs
    // the original place back after a one-button message.
    if (_okButton) _okButtonPos = _okButton->gameObject()->rectTransform()->anchoredPosition();
    if (_singleButtonAnchor) _singleButtonPos = _singleButtonAnchor->anchoredPosition();
}

void PopupUIController::OnDestroy() {
    // A newer pop-up may already have taken _instance; its pointer must survive the end of this
    // one.
    if (_instance == this) _instance = nullptr;
}

void PopupUIController::Start() {
    if (_okButton) _okButton->AddListener([this] { OkButtonEvent(); });
    if (_cancelButton) _cancelButton->AddListener([this] { CancelButtonEvent(); });
    if (_closeButton) _closeButton->AddListener([this] { CloseButtonEvent(); });
    // Nothing has opened yet, so the panel is parked at once without its clip. A message opened
    // before Start runs would be closed here.
    CloseUI();
}

void PopupUIController::Fill(const std::string& title, const std::string& script,
                             const std::string& okLabel) {
    // The font is taken anew at each opening, so a language change shows in the next message.
    UseLanguageFont();
    if (_titleText) _titleText->SetText(title);
    if (_scriptText) _scriptText->SetText(script);
    if (Text* label = UiKit::ButtonLabel(_okButton)) label->SetText(okLabel);
}

void PopupUIController::UseLanguageFont() {
    const LocalizationManager* loc = LocalizationManager::_instance;
    if (!loc) return;
    for (Text* label : {_titleText, _scriptText, UiKit::ButtonLabel(_okButton),
                        UiKit::ButtonLabel(_cancelButton)})
        if (label) label->SetFont(loc->GetRegularFont());
}

// One-button form. Opening over a message still shown replaces its text and OK action without
// running the old one.
void PopupUIController::SetOnPopupUI(const std::string& title, const std::string& script,
                                     const std::string& okButtonString, Action okButtonEvent) {
    // Also stops a pending switch-off, so a message opened during the 0.25 s of closing stays up.
    SetOnPanel(true);
    _okButtonEvent = std::move(okButtonEvent);
    // Opening drops the previous dismiss action, which is why SetOnDismiss has to be called after
    // SetOnPopupUI.
    _dismissEvent = {};
    if (_okButton) _okButton->gameObject()->rectTransform()->SetAnchoredPosition(_singleButtonPos);
    Fill(title, script, okButtonString);
    if (_cancelButton) _cancelButton->gameObject()->SetActive(false);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void PopupUIController::SetOnPopupUI(const std::string& title, const std::string& script,
                                     const std::string& okButtonString,
                                     const std::string& cancelButtonString, Action okButtonEvent,
                                     Action cancelButtonEvent) {
    SetOnPanel(true);
    _okButtonEvent = std::move(okButtonEvent);
    _dismissEvent = {};
    // A one-button message may have left OK at the centre anchor; this returns it beside Cancel.
    if (_okButton) _okButton->gameObject()->rectTransform()->SetAnchoredPosition(_okButtonPos);
    Fill(title, script, okButtonString);
    if (_cancelButton) _cancelButton->gameObject()->SetActive(true);
    _cancelButtonEvent = std::move(cancelButtonEvent);
    if (Text* label = UiKit::ButtonLabel(_cancelButton)) label->SetText(cancelButtonString);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void PopupUIController::OkButtonEvent() {
    ClickSound();
    // An answer was given, so closing must no longer count as a dismissal.
    _dismissEvent = {};
    // Cleared before the call, so an action that opens the pop-up again keeps its new action.
    if (Action action = std::exchange(_okButtonEvent, {})) action();
    CloseUI();
}

void PopupUIController::CancelButtonEvent() {
    ClickSound();
    _dismissEvent = {};
    if (Action action = std::exchange(_cancelButtonEvent, {})) action();
    CloseUI();
}

void PopupUIController::CloseButtonEvent() {
    ClickSound();
    // Closing comes before the action, so a dismiss action that opens a new message leaves it open
    // with its back key registered.
    CloseUI();
    if (Action action = std::exchange(_dismissEvent, {})) action();
}

void PopupUIController::CloseUI() {
    ClosePanel();
    // Removed at once, without waiting for the disappear clip to end.
    AndroidBackButtonManager::GetSharedInstance()->RemoveBackButtonEvent(BackHandler(this));
}

// Same order as the corner button, but without the click sound.
void PopupUIController::BackButtonEvent() {
    CloseUI();
    if (Action action = std::exchange(_dismissEvent, {})) action();
}

PopupUIController* PopupUIController::Create(Transform* canvas) {
    using namespace UiKit;
    // 540 units wide: the canvas is only about 572 units wide on a 9:21 screen. 600 high: over
    // a panel the card covers that panel's title whole instead of cutting through its letters.
    GameObject* root = GameObject::CreateUI("PopupUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());
    Image* card = MakePanel(root->transform(), "Card", {0, 0}, {540, 600});
    Text* title = MakeLabel(card->transform(), "TitleText", "", {0, 180}, {420, 70}, 40, kInk);
    title->SetFontStyle(FontStyle::Bold);
    // A long title (a question in a wordy language) shrinks rather than losing its end.
    title->SetResizeTextForBestFit(true);
    title->SetResizeTextSizes(26, 40);
    Text* body = MakeLabel(card->transform(), "ScriptText", "", {0, 20}, {470, 220}, 30, kInk);
    body->SetLineSpacing(1.1f);
    // A long text (a question with details under it, a wordy language) shrinks to fit whole.
    body->SetResizeTextForBestFit(true);
    body->SetResizeTextSizes(20, 30);
    // Centres at 122 and -122 with a width of 220 leave a gap of 24 between OK and Cancel.
    Button* ok = MakeButton(card->transform(), "OkButton", "", {122, -205}, {220, 86}, kAccent);
    ok->SetPrimary(true);
    Button* cancel =
        MakeButton(card->transform(), "CancelButton", "", {-122, -205}, {220, 86}, kMuted);
    Button* close =
        MakeIconButton(card->transform(), "CloseButton", "close", {222, 252}, 64, kPaper, kInk);
    GameObject* single = GameObject::CreateUI("SingleButtonAnchor", card->transform());
    Place(single, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -205}, {220, 86});

    PanelController::AddPanelAnimation(root);
    // The layout is complete before the pop-up wakes, as it would be in a stored scene.
    root->SetActive(false);
    auto* popup = root->AddComponent<PopupUIController>();
    popup->_titleText = title;
    popup->_scriptText = body;
    popup->_okButton = ok;
    popup->_cancelButton = cancel;
    popup->_closeButton = close;
    popup->_singleButtonAnchor = single->rectTransform();
    // Awake reads the button and the anchor from here on. Were they still null, both stored
    // positions would stay (0, 0) and opening would move OK away from the bottom row.
    root->SetActive(true);
    return popup;
}

}  // namespace tg
