#pragma once
// PlayInputSurface: the full-screen interface element under every screen of the play scene.
// Its press, release and drag go to the play-scene driver; any panel or button above it takes
// the pointer first, so nothing under an open panel swipes the board.
#include "engine/core/Component.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace tg {

class PlayInputSurface : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IDragHandler {
public:
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
};

}  // namespace tg
