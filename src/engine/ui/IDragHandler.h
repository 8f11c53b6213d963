#pragma once
// IDragHandler: a component that wants to know when the pointer moves while it is dragged.
// The EventSystem sends it to the nearest enabled handler on the target or its parents.
#include "engine/ui/PointerEventData.h"

namespace tg {

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

}  // namespace tg
