/*
 * Builds a card with two tick rows, waits until both are ticked, then closes and runs the action
 * it was opened with. Create assembles the widgets, Start wires the buttons, and SetOnUI shows the
 * card and takes the back key. A tap on a tick box goes through Toggle, which flips one of two
 * flags, redraws its box and calls CloseUI once both flags are true. CloseUI uses up the stored
 * action, so SetOnUI has to supply it again for another showing.
 */
#include "ui/panels/TermUIController.h"

#include <memory>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/SpriteChangeController.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/panels/MissionSprites.h"

namespace tg {
namespace {

constexpr const char* kClickSound = "Sounds/SFX/UI_button";
constexpr Vec2 kCardSize{560, 560};
constexpr float kBoxSize = 56;
constexpr Color kTicked{1, 1, 1, 1};
constexpr Color kUnticked{0.5f, 0.5f, 0.5f, 1};

// Makes a new callback on each call. Finding and removing the handler rely on two callbacks bound
// to the same method and screen comparing equal.
AndroidBackButtonManager::VoidCallback BackHandler(TermUIController* screen) {
    return BoundAction::Bind<&TermUIController::BackButtonEvent>(screen);
}

// A rounded box: an empty frame, or filled with a white tick - the mission list's check box.
std::shared_ptr<Sprite> TickBox(bool ticked) {
    return MissionSprites::CheckBox(kBoxSize, UiKit::kCalm, ticked);
}

struct AgreeRow {
    Button* agree = nullptr;
    Image* check = nullptr;
    Button* link = nullptr;
};

// A row: the tick box (the button), its sentence, and the link to the document.
AgreeRow MakeRow(Transform* card, const std::string& name, std::string_view key, float y) {
    AgreeRow row;
    Image* face = UiKit::MakePanel(card, name + "AgreeButton", {-220, y}, {84, 84},
                                   {0.91f, 0.88f, 0.82f, 1}, 20);
    row.agree = face->gameObject()->AddComponent<Button>();
    row.check = UiKit::MakePanel(face->transform(), name + "CheckImage", {0, 0},
                                 {kBoxSize, kBoxSize}, kUnticked, 0);
    row.check->ClearPanel();
    // The picture lies over the button's face, so it is left out of hit tests and the touch lands
    // on the face, which at 84 units is larger than the 56-unit box.
    row.check->SetRaycastTarget(false);
    auto* sprites = row.check->gameObject()->AddComponent<SpriteChangeController>();
    // The order matters: Toggle picks sprite 1 for a true flag and 0 for a false one. Starting at
    // 0 with the grey tint matches flags that begin false.
    sprites->_sprite = {TickBox(false), TickBox(true)};
    sprites->SetSprite(0, false);
    Text* label = UiKit::MakeLabel(card, name + "Text", "", {-30, y}, {270, 96}, 26, UiKit::kInk,
                                   TextAnchor::MiddleLeft);
    label->SetResizeTextForBestFit(true);
    label->SetResizeTextSizes(16, 26);
    UiKit::Localize(label, key);
    row.link = UiKit::MakeButton(card, name + "LinkButton", "", {190, y}, {130, 72}, UiKit::kInk);
    UiKit::Localize(UiKit::ButtonLabel(row.link), TextKeys::Term_View);
    return row;
}

}  // namespace

const char* TermUIController::PrivacyUrl() {
    return TG_PRIVACY_URL;
}

const char* TermUIController::TermsUrl() {
    return TG_TERMS_URL;
}

TermUIController* TermUIController::Create(Transform* canvas) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("TermUI", canvas);
    Stretch(root);
    MakeBackdrop(root->transform());
    Image* card = MakePanel(root->transform(), "Card", {0, 0}, kCardSize);
    Transform* c = card->transform();
    Localize(MakeLabel(c, "TitleText", "", {0, 210}, {480, 72}, 44), TextKeys::Term_Title, false);
    Text* text = MakeLabel(c, "ScriptText", "", {0, 90}, {480, 130}, 28);
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(16, 28);
    Localize(text, TextKeys::Term_Text);
    // The rows sit 120 units apart and their touch faces are 84 tall, which leaves 36 between
    // them.
    const AgreeRow privacy = MakeRow(c, "Privacy", TextKeys::Term_Privacy, -55);
    const AgreeRow terms = MakeRow(c, "Term", TextKeys::Term_Use, -175);

    PanelController::AddPanelAnimation(root);
    // The component is added while the root is inactive, so that it wakes with its fields filled.
    // Start skips a null button, which would then be left without a listener.
    root->SetActive(false);
    auto* screen = root->AddComponent<TermUIController>();
    screen->_privacyAgreeButton = privacy.agree;
    screen->_privacyCheckImage = privacy.check;
    screen->_privacyLinkButton = privacy.link;
    screen->_termAgreeButton = terms.agree;
    screen->_termCheckImage = terms.check;
    screen->_termLinkButton = terms.link;
    root->SetActive(true);
    // Hidden by the scene until SetOnUI: the screen itself does not hide when it starts.
    screen->CloseImmediate();
    return screen;
}

void TermUIController::Awake() {
    _instance = this;
}

void TermUIController::OnDestroy() {
    // Clears the pointer only if it still names this screen, so a newer screen that has taken it
    // over stays registered.
    if (_instance == this) _instance = nullptr;
}

void TermUIController::Start() {
    if (_privacyAgreeButton)
        _privacyAgreeButton->AddListener(
            [this] { Toggle(_isPrivacyAgree, _privacyCheckImage.get()); });
    if (_termAgreeButton)
        _termAgreeButton->AddListener([this] { Toggle(_isTermAgree, _termCheckImage.get()); });
    if (_privacyLinkButton)
        _privacyLinkButton->AddListener([] {
            PlaySimpleSound(kClickSound);
            UrlOpener::Open(PrivacyUrl());
        });
    if (_termLinkButton)
        _termLinkButton->AddListener([] {
            PlaySimpleSound(kClickSound);
            UrlOpener::Open(TermsUrl());
        });
}

void TermUIController::SetOnUI(VoidCallback onLogIn) {
    SetOnPanel(true);
    _onLogInComplete = std::move(onLogIn);
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(BackHandler(this));
}

void TermUIController::CloseUI() {
    ClosePanel();
    // Taken first: the action may open a screen that replaces this one.
    VoidCallback onLogIn = std::move(_onLogInComplete);
    // A moved-from std::function is valid but its content is unspecified, so it is emptied
    // explicitly to keep a later close from running the action again.
    _onLogInComplete = nullptr;
    if (onLogIn) onLogIn();
    // Reads the shared pointer directly and checks it, so closing also works when there is no
    // manager.
    if (AndroidBackButtonManager* back = AndroidBackButtonManager::_sharedInstance)
        back->RemoveBackButtonEvent(BackHandler(this));
}

void TermUIController::BackButtonEvent() {
    // The back key took this handler off (unless it was the only one); it stands again, and
    // nothing else happens.
    AndroidBackButtonManager* back = AndroidBackButtonManager::GetSharedInstance();
    const auto& handlers = back->handlers();
    // The handler is added only when it is not in the list, so the case where it was the only one
    // does not leave it there twice.
    if (std::find(handlers.begin(), handlers.end(), BackHandler(this)) == handlers.end())
        back->SetBackButtonEvent(BackHandler(this));
}

// The flag is one of the two members, passed by reference, so the test at the end sees the new
// value. Ticking privacy alone leaves the card open; ticking the terms next closes it, while a
// second tap on privacy clears it again.
void TermUIController::Toggle(bool& flag, Image* checkImage) {
    PlaySimpleSound(kClickSound);
    flag = !flag;
    if (checkImage) {
        if (auto* sprites = checkImage->gameObject()->GetComponent<SpriteChangeController>())
            sprites->SetSprite(flag ? 1 : 0, false);
        checkImage->SetColor(flag ? kTicked : kUnticked);
    }
    if (_isPrivacyAgree && _isTermAgree) CloseUI();
}

}  // namespace tg
