/*
 * Shows a white image over the canvas for a moment by switching its object on, moving it to the
 * centre and running a sequence that holds, fades and hides it. Start hides it too, so between
 * flashes the object lies inactive at kHiddenPosition.
 */
#include "ui/play/FlashUIController.h"

#include "app/UiKit.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace tg {

void FlashUIController::Awake() {
    _instance = this;
    _flashImage = GetComponent<Image>();
}

void FlashUIController::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void FlashUIController::Start() {
    if (_flashImage) {
        Tween::KillFadeable(_flashImage);
        _flashImage->SetAlpha(0.0f);
    }
    CloseUI();
}

void FlashUIController::Park(const Vec3& position) {
    transform()->SetLocalPosition(position);
    if (RectTransform* r = gameObject()->rectTransform())
        r->SetAnchoredPosition({position.x, position.y});
}

void FlashUIController::SetOnUI() {
    gameObject()->SetActive(true);
    Park(Vec3(0.0f));
    // A second share during the flash starts it again from full strength.
    StopSequence(kFlashSequence);
    StartSequence(kFlashSequence, FlashSequence());
}

Sequence FlashUIController::FlashSequence() {
    if (_flashImage) {
        // A fade left over from an interrupted flash would go on lowering the alpha set here.
        Tween::KillFadeable(_flashImage);
        _flashImage->SetAlpha(1.0f);
    }
    co_await Wait(kHoldSeconds);
    if (_flashImage) Tween::Fade(_flashImage, 0.0f, kFadeSeconds);
    // The fade runs beside the sequence, so this equal wait keeps the object active until it ends:
    // 0.05 + 0.5 = 0.55 seconds in all.
    co_await Wait(kFadeSeconds);
    CloseUI();
}

void FlashUIController::CloseUI() {
    Park(kHiddenPosition);
    gameObject()->SetActive(false);
}

FlashUIController* FlashUIController::Create(Transform* canvas) {
    GameObject* root = GameObject::CreateUI("FlashUI", canvas);
    UiKit::Stretch(root);
    root->AddComponent<Image>()->SetColor(UiKit::kWhite);
    auto* flash = root->AddComponent<FlashUIController>();
    return flash;
}

}  // namespace tg
