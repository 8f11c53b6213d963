/*
 * Tints a target graphic to show whether a control is normal, pressed or disabled. StateColor
 * derives the wanted colour afresh from the press flag and IsInteractable; SnapTint applies it at
 * once, while Update fades towards it frame by frame.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/ForEachComponent.h"
#include "engine/ui/Graphic.h"

namespace tg {

void Selectable::Awake() {
    // A target set before Awake is kept.
    if (!_target) _target = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    SnapTint();
}

void Selectable::OnDisable() {
    // Cleared before SnapTint, which reads it; otherwise a control disabled mid-press would keep
    // its pressed state.
    _pressed = false;
    SnapTint();
}

void Selectable::SetPrimary(bool primary) {
    _primary = primary;
    if (primary) FocusNavigation::AddPrimary(this);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    _target = g;
    SnapTint();
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        bool stop = false, blocked = false;
        ForEachComponent<CanvasGroup>(t->gameObject(), [&](CanvasGroup* g) {
            if (!g->enabled()) return;
            blocked = blocked || !g->interactable();
            stop = stop || g->ignoreParentGroups();
        });
        // Tested before stop: a group that ignores its parents still counts itself, and only the
        // levels above it are skipped.
        if (blocked) return false;
        if (stop) break;
    }
    return true;
}

Color Selectable::StateColor() const {
    if (!IsInteractable()) return _colors.disabledColor;
    return _pressed ? _colors.pressedColor : _colors.normalColor;
}

void Selectable::SnapTint() {
    if (Graphic* g = _target.get()) g->SetTint(StateColor());
}

void Selectable::Update() {
    Graphic* g = _target.get();
    if (!g) return;
    Color want = StateColor();
    Color now = g->tint();
    if (now == want) return;
    // With a fadeDuration of 0.1 s and a 0.02 s frame, step is 0.2, so a channel going from 0 to 1
    // takes five frames and smaller changes finish sooner. A zero duration gives a step of 1.
    float step = _colors.fadeDuration > 0 ? Time::unscaledDeltaTime() / _colors.fadeDuration : 1.0f;
    // Move a fixed share of the whole way each frame, so a fade takes fadeDuration.
    auto approach = [step](float a, float b) {
        return a < b ? std::min(b, a + step) : std::max(b, a - step);
    };
    g->SetTint({approach(now.r, want.r), approach(now.g, want.g), approach(now.b, want.b),
                approach(now.a, want.a)});
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pressed = true;
    SnapTint();  // the pressed look shows at once; feedback must not lag the finger
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared without an interactable check, so a control disabled during the press is still
    // released. Update then fades the colour back.
    _pressed = false;
}

}  // namespace tg
