#pragma once
// EventSystem: routes the primary pointer to the interface. Each frame (after input, before
// Update) it ray casts the canvases, top layer first and within a layer the last drawn first,
// and sends press, release, click and drag events to the nearest handler on the top-most
// target or its parents:
//   press    -> IPointerDownHandler (the press owner; a click handler owns it when none);
//               IInitializePotentialDragHandler on the drag handler
//   move     -> past the drag threshold IBeginDragHandler, then IDragHandler each move; a drag
//               that another object handles cancels the press (no click)
//   release  -> IPointerUpHandler on the press owner; IPointerClickHandler when released over
//               the same owner; IEndDragHandler when dragging
// Whatever is hit takes the pointer, so an open panel with a raycast-target background keeps
// everything under it from reacting. The keyboard's and the pad's focus follow
// (FocusNavigation). Canvases install this in the frame loop while they live.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace tg {

class EventSystem {
public:
    // Pixels the pointer must travel before a press becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    // One frame of pointer input (FramePhase::UIEvents).
    static void Process();
    // Forgets the press in progress.
    static void Reset();

    // True when the pointer is over a raycast target of some canvas (the game's swipe code
    // ignores such touches).
    static bool IsPointerOverUI();
    // The top-most raycast target under a screen pixel, or null.
    static GameObject* RaycastTop(const Vec2& pixels);
    // Every raycast target under a pixel, top-most first.
    static std::vector<GameObject*> RaycastAll(const Vec2& pixels);

    // The nearest object from `target` up to the root with an enabled component of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* target) {
        for (GameObject* go = target; go;
             go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr)
            if (HandlerOn<H>(go)) return go;
        return nullptr;
    }
    template <class H>
    static H* HandlerOn(GameObject* go) {
        for (auto& c : go->components())
            if (auto* h = dynamic_cast<H*>(c.get());
                h && c->isActiveAndEnabled() && !c->IsDestroyPending())
                return h;
        return nullptr;
    }

    // The press in progress (or the last one).
    static const PointerEventData& pointer();
    // The object that took the current press, or null.
    static GameObject* pressedObject();
};

}  // namespace tg
