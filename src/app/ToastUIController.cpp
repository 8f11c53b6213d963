/*
 * Shows one message at a time, driven by a single counter, `_remaining`. Awake registers Show as
 * the presenter of platform toasts; Show fills the label and starts the counter, and Update runs
 * it down and turns it into the card's alpha. A new message simply overwrites the current one, as
 * there is no queue.
 */
#include "app/ToastUIController.h"

#include <algorithm>

#include "app/LocalizationManager.h"
#include "app/UiKit.h"
#include "engine/core/Time.h"
#include "engine/platform/Toast.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tg {

void ToastUIController::Awake() {
    _instance = this;
    Toast::SetPresenter(
        [this](std::string_view key, const std::string& value) { Show(key, value); });
    if (_group) _group->SetAlphaValue(0);
}

void ToastUIController::OnDestroy() {
    // If a newer toast has taken over `_instance` and the presenter, destroying the older one must
    // not disconnect it.
    if (_instance != this) return;
    _instance = nullptr;
    // The registered lambda holds `this`, so it has to go before the object does.
    Toast::SetPresenter(nullptr);
}

void ToastUIController::Show(std::string_view key, const std::string& value) {
    if (!_messageText) return;
    const LocalizationManager* loc = LocalizationManager::_instance;
    // Without a table the key itself stands in, so the value is still seen.
    std::string text = loc ? loc->GetLocalizedString(key) : std::string(key);
    // With an empty text the key leads the value: key "Saved" and value "a.png" show as "Saved
    // a.png".
    if (text.empty()) text = std::string(key) + " *";
    _messageText->SetText(LocalizationManager::ReplaceAll(std::move(text), "*", value));
    if (loc) _messageText->SetFont(loc->GetRegularFont());
    _remaining = kShowSeconds;
    if (_group) _group->SetAlphaValue(1);
}

std::string ToastUIController::shownText() const {
    return _remaining > 0 && _messageText ? _messageText->text() : std::string();
}

void ToastUIController::Update() {
    if (_remaining <= 0) return;
    // Unscaled time keeps the countdown running while game time is slowed or stopped. Clamping at
    // 0 lets this last pass set alpha 0 before the check above ends the updates.
    _remaining = std::max(0.0f, _remaining - Time::unscaledDeltaTime());
    // With more than 0.5 s left the ratio exceeds 1 and is capped; 0.25 s left gives alpha 0.5.
    if (_group) _group->SetAlphaValue(std::min(1.0f, _remaining / kFadeSeconds));
}

ToastUIController* ToastUIController::Create() {
    using namespace UiKit;
    GameObject* canvas = MakeCanvas("ToastUI", kSortingOrder);
    // A long path wraps over three lines within the narrowest screen's width.
    Image* card = MakePanel(canvas->transform(), "ToastCard", {0, 0}, {540, 150}, kInk, 30);
    // Moves the card from the parent's centre to its bottom edge. The pivot stays central, so the
    // card's middle sits 130 units up and its lower edge 55.
    Place(card->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 130}, {540, 150});
    Text* label = MakeLabel(card->transform(), "MessageText", "", {0, 0}, {500, 130}, 26, kWhite);
    auto* group = card->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);

    // Awake hides the card through `_group`, so the fields must be set before it runs; the card
    // stays inactive until they are.
    card->gameObject()->SetActive(false);
    auto* toast = card->gameObject()->AddComponent<ToastUIController>();
    toast->_messageText = label;
    toast->_group = group;
    card->gameObject()->SetActive(true);
    return toast;
}

}  // namespace tg
