#pragma once
// PointerEventData: what the EventSystem tells a handler about the primary pointer.
// Positions are screen pixels, origin at the bottom left, y up.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace tg {

class GameObject;

struct PointerEventData {
    Vec2 position{0, 0};       // where the pointer is now
    Vec2 pressPosition{0, 0};  // where it went down
    Vec2 delta{0, 0};          // movement since the last event of this press
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;           // off: dragging starts with the first movement
    Ref<GameObject> pointerPress;           // the object that took the press (its handler)
    Ref<GameObject> rawPointerPress;        // the top-most target under the press
    Ref<GameObject> pointerDrag;            // the object receiving drag events
    Ref<GameObject> pointerCurrentRaycast;  // the top-most target under the pointer now
    bool used = false;                      // a handler may mark it handled
    void Use() { used = true; }
};

}  // namespace tg
