#pragma once
// IEndDragHandler: a component that wants to know when a drag of it ends.
// The EventSystem sends it to the nearest enabled handler on the target or its parents.
#include "engine/ui/PointerEventData.h"

namespace tg {

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace tg
