#pragma once
// IInitializePotentialDragHandler: told on a press that a drag of it may follow.
// The EventSystem sends it to the nearest enabled handler on the target or its parents.
#include "engine/ui/PointerEventData.h"

namespace tg {

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace tg
