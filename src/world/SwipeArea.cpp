/*
 * Forwards the three drag events to callbacks that the owner sets after Create; one left empty is
 * skipped.
 */
#include "world/SwipeArea.h"

#include "app/UiKit.h"
#include "engine/ui/Image.h"

namespace tg {

void SwipeArea::OnBeginDrag(PointerEventData&) {
    if (_onBeginDrag) _onBeginDrag();
}

void SwipeArea::OnDrag(PointerEventData&) {
    if (_onDrag) _onDrag();
}

void SwipeArea::OnEndDrag(PointerEventData&) {
    if (_onEndDrag) _onEndDrag();
}

SwipeArea* SwipeArea::Create(Transform* parent, const Vec2& pos, const Vec2& size) {
    GameObject* go = GameObject::CreateUI("SwipeArea", parent);
    UiKit::Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    // The clear image shows nothing but gives the pointer an area to hit.
    go->AddComponent<Image>()->SetColor(Color::Clear());
    return go->AddComponent<SwipeArea>();
}

}  // namespace tg
