#pragma once
// SwipeArea: an invisible interface element that hands its begin-drag, drag and end-drag
// events to the screen that owns it (the country carousel, the difficulty cards).
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"

namespace tg {

class SwipeArea : public Component,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    using VoidCallback = std::function<void()>;

    VoidCallback _onBeginDrag;
    VoidCallback _onDrag;
    VoidCallback _onEndDrag;

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // A transparent element of `size` at `pos` under `parent` that catches the pointer.
    static SwipeArea* Create(Transform* parent, const Vec2& pos, const Vec2& size);
};

}  // namespace tg
