/*
 * Builds the world scene's interface root with its logo layer, and raises the scene's two yes/no
 * questions. Create assembles the objects and the logo clip without starting it; PlayLogoAction
 * starts it, and an event at the clip's end runs the caller's onEnd. Awake publishes the component
 * in _instance and registers its back-key handler. Both questions go through the shared popup
 * controller and are dropped silently when there is none.
 */
#include "world/WorldUIController.h"

#include <memory>
#include <string>

#include "app/AndroidBackButtonManager.h"
#include "app/PopupUIController.h"
#include "app/SceneFlow.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/render/Animation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "ui/play/PanelKit.h"
#include "world/WorldMainUIController.h"

namespace tg {
namespace {

// The logo rises out of the sea's colour, holds, and clears the view for the camera.
constexpr float kLogoIn = 0.6f, kLogoHold = 2.0f, kLogoOut = 2.6f;

AndroidBackButtonManager::VoidCallback BackHandler(WorldUIController* ui) {
    return BoundAction::Bind<&WorldUIController::BackButtonEvent>(ui);
}

}  // namespace

WorldUIController* WorldUIController::Create(Transform* canvas, std::function<void()> onEnd) {
    using namespace UiKit;
    GameObject* root = GameObject::CreateUI("WorldUI", canvas);
    Stretch(root);
    GameObject* logo = GameObject::CreateUI("LogoUI", root->transform());
    Stretch(logo);
    auto* group = logo->AddComponent<CanvasGroup>();
    // The layer starts invisible, so nothing shows before the clip plays. It is stretched over its
    // parent, so it must not catch touches meant for what lies beneath it.
    group->SetAlphaValue(0);
    group->SetBlocksRaycasts(false);
    Image* card = MakePanel(logo->transform(), "Card", {0, 120}, {600, 300}, kPaper, 48);
    MakeLabel(card->transform(), "Title", "Terraglob", {0, 30}, {560, 140}, 96, kInk);
    // Three dots in the countries' colours under the name.
    const Color marks[3] = {
        {0.93f, 0.74f, 0.42f, 1}, {0.36f, 0.62f, 0.86f, 1}, {0.86f, 0.3f, 0.3f, 1}};
    // The offsets come to -56, 0 and 56, which centres the row on the card.
    for (int i = 0; i < 3; ++i)
        MakePanel(card->transform(), "Mark_" + std::to_string(i),
                  {static_cast<float>(i - 1) * 56, -80}, {30, 30}, marks[i], 15);

    auto clip = std::make_shared<AnimationClip>(kLogoClip, WrapMode::Once);
    // The constants are points in time, not lengths: alpha rises from 0 to 1 over 0.6 s, stays at
    // 1 until 2.0 s (a hold of 1.4 s) and is back at 0 at 2.6 s.
    AnimationCurve fade;
    fade.AddKey(0, 0);
    fade.AddKey(kLogoIn, 1);
    fade.AddKey(kLogoHold, 1);
    fade.AddKey(kLogoOut, 0);
    clip->SetCurve("", "alpha", fade);
    // The path repeats the name given to the card panel above, so the two must change together.
    clip->SetCurve("Card", "localScale.x", AnimationCurve::Linear(0, 0.85f, kLogoIn, 1));
    clip->SetCurve("Card", "localScale.y", AnimationCurve::Linear(0, 0.85f, kLogoIn, 1));
    // The event sits at the time of the last fade key, so onEnd runs once the logo has faded out.
    // An empty function adds no event.
    if (onEnd) clip->AddEvent({kLogoOut, "WorldSceneStartAction", std::move(onEnd)});
    auto* animation = logo->AddComponent<Animation>();
    animation->AddClip(clip);

    auto* ui = root->AddComponent<WorldUIController>();
    // Set after AddComponent, which works because Awake does not read _logoUI.
    ui->_logoUI = logo;
    return ui;
}

void WorldUIController::Awake() {
    _instance = this;
    // The bottom back-key handler stands before any screen of the scene opens over it (the
    // first start's terms open as the scene starts, and keep the key from the quit question).
    AndroidBackButtonManager* back = AndroidBackButtonManager::GetSharedInstance();
    // Clearing has to come first, or it would remove the handler registered on the next line.
    back->ClearBackButtonEvent();
    back->SetBackButtonEvent(BackHandler(this));
}

void WorldUIController::OnDestroy() {
    // A newer controller may already have put itself in _instance; its registration must survive
    // this one's end.
    if (_instance == this) _instance = nullptr;
}

void WorldUIController::PlayLogoAction() {
    if (!_logoUI) return;
    // Reactivating first lets the logo play again after LogoUIOff.
    _logoUI->SetActive(true);
    if (auto* animation = _logoUI->GetComponent<Animation>()) animation->Play(kLogoClip);
}

void WorldUIController::LogoUIOff() {
    if (_logoUI) _logoUI->SetActive(false);
}

void WorldUIController::SetOnOffCountrySelectUI(bool isOn) {
    if (WorldMainUIController* main = WorldMainUIController::_instance) {
        main->SetOnOffUI(isOn);
        main->SetOnOffCountryName(isOn);
    }
}

void WorldUIController::SetOnContinuePopupUI(float delay) {
    StartSequence("DelayContinuePopup", DelayContinuePopup(delay));
}

Sequence WorldUIController::DelayContinuePopup(float delay) {
    co_await Wait(delay);
    // Looked up after the wait, so the popup used is the one that exists when the question is due.
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) co_return;
    // Yes resumes the game and No discards the stored previous game. Neither callback captures
    // this object, so they do not depend on its lifetime.
    popup->SetOnPopupUI(
        PanelKit::Localized(TextKeys::Pop_Caution_Title),
        PanelKit::Localized(TextKeys::Pop_Caution_Continue),
        PanelKit::Localized(TextKeys::Button_Yes), PanelKit::Localized(TextKeys::Button_No),
        [] { SceneFlow::ContinueGame(); }, [] { GameData::ClearPrevData(); });
}

void WorldUIController::BackButtonEvent() {
    PopupUIController* popup = PopupUIController::_instance;
    if (!popup) return;
    // Yes ends the program with exit code 0; No has no action of its own.
    popup->SetOnPopupUI(
        PanelKit::Localized(TextKeys::Pop_Quit_Title), PanelKit::Localized(TextKeys::Pop_Quit_Text),
        PanelKit::Localized(TextKeys::Button_Yes), PanelKit::Localized(TextKeys::Button_No),
        [] { App::Quit(0); }, nullptr);
}

}  // namespace tg
