#include "engine/ui/Button.h"

namespace tg {

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

}  // namespace tg
