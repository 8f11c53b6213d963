/*
 * Turns a pointer click, or a simulated one, into a call to the button's listeners, provided it is
 * active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/EventSystem.h"

namespace tg {

bool Button::ClickIfReachable() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    const UiNode node = CanvasWalker::NodeOf(gameObject());
    if (node.alpha <= 0 || !node.blocksRaycasts || !node.rect) return false;
    const Vec2 centre =
        Vec2(node.toCanvas * Vec3(node.localRect.center(), 1)) * RectTransform::CanvasScale();
    // The hit may be a child such as a label, so its nearest click handler is compared with this
    // button.
    GameObject* top = EventSystem::RaycastTop(centre);
    if (!top || EventSystem::GetEventHandler<IPointerClickHandler>(top) != gameObject())
        return false;
    _onClick.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    _onClick.Invoke();
}

}  // namespace tg
