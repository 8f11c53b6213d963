#include "app/PanelController.h"

#include <memory>

#include "app/AudioManager.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"

namespace tg {
namespace {

constexpr Vec3 kHiddenPosition{0, 5000, 0};

std::shared_ptr<AnimationClip> MakeClip(const char* name, bool appear) {
    auto clip = std::make_shared<AnimationClip>(name, WrapMode::Once);
    if (appear) {
        clip->SetVectorCurve("", "localScale",
                             {{0.0f, Vec3(0.86f)}, {0.12f, Vec3(1.04f)}, {0.2f, Vec3(1.0f)}},
                             CurveInterpolation::Smooth);
        clip->SetCurve("", "alpha", AnimationCurve::Linear(0.0f, 0.0f, 0.12f, 1.0f));
    } else {
        // Ends well inside the 0.25 s before the panel is switched off.
        clip->SetVectorCurve("", "localScale", {{0.0f, Vec3(1.0f)}, {0.18f, Vec3(0.9f)}},
                             CurveInterpolation::Smooth);
        clip->SetCurve("", "alpha", AnimationCurve::Linear(0.0f, 1.0f, 0.18f, 0.0f));
    }
    return clip;
}

}  // namespace

void PanelController::AddPanelAnimation(GameObject* panel) {
    if (!panel->GetComponent<CanvasGroup>()) panel->AddComponent<CanvasGroup>();
    auto* anim = panel->GetComponent<Animation>();
    if (!anim) anim = panel->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(MakeClip(kAppearClip, true));
    anim->AddClip(MakeClip(kDisappearClip, false));
}

void PanelController::Park(bool shown) {
    Vec3 p = shown ? Vec3(0) : kHiddenPosition;
    transform()->SetLocalPosition(p);
    // Interface objects are placed by their anchored position.
    if (RectTransform* r = gameObject()->rectTransform()) r->SetAnchoredPosition({p.x, p.y});
}

void PanelController::SetOnPanel(bool isPopupSound) {
    if (isPopupSound) PlaySimpleSound("Sounds/SFX/UI_popup");
    _everShown = true;
    StopSequence("DelayDeactive");
    if (auto* anim = gameObject()->GetComponent<Animation>()) anim->Play(kAppearClip);
    gameObject()->SetActive(true);
    Park(true);
}

void PanelController::ClosePanel() {
    // A panel that never opened (every panel hides itself when it starts) or is already
    // inactive has nothing to animate: it is parked at once, with no flash of its clip.
    if (!_everShown || !gameObject()->activeInHierarchy()) {
        CloseImmediate();
        return;
    }
    if (auto* anim = gameObject()->GetComponent<Animation>()) anim->Play(kDisappearClip);
    StartSequence("DelayDeactive", DelayDeactive());
}

void PanelController::CloseImmediate() {
    gameObject()->SetActive(false);
    Park(false);
}

Sequence PanelController::DelayDeactive() {
    co_await Wait(kCloseDelay);
    gameObject()->SetActive(false);
    Park(false);
}

}  // namespace tg
