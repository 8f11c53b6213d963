#pragma once
// IPointerDownHandler: a component that wants to know when the pointer goes down on it.
// The EventSystem sends it to the nearest enabled handler on the target or its parents.
#include "engine/ui/PointerEventData.h"

namespace tg {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace tg
