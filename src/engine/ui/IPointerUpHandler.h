#pragma once
// IPointerUpHandler: a component that wants to know when a press it took is released.
// The EventSystem sends it to the nearest enabled handler on the target or its parents.
#include "engine/ui/PointerEventData.h"

namespace tg {

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace tg
