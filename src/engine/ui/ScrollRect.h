#pragma once
// ScrollRect: drags its content inside a viewport (horizontally by default), keeps it in
// bounds (elastic or clamped), and lets it glide on after a fling. Begin/end drag listeners
// let a pager snap to pages; a subclass can override OnBeginDrag/OnEndDrag and call these.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/UiEvent.h"

namespace tg {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content() const { return _content ? _content->rectTransform() : nullptr; }
    void SetContent(RectTransform* r) { _content = r ? r->gameObject() : nullptr; }
    // The visible area; the ScrollRect's own rectangle when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* r) { _viewport = r ? r->gameObject() : nullptr; }
    bool horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType movementType() const { return _movement; }
    void SetMovementType(MovementType m) { _movement = m; }
    float elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    // Share of the speed kept after one second of gliding.
    float decelerationRate() const { return _deceleration; }
    void SetDecelerationRate(float r) { _deceleration = r; }

    // Canvas units a second.
    const Vec2& velocity() const { return _velocity; }
    void SetVelocity(const Vec2& v) { _velocity = v; }
    void StopMovement() { _velocity = {0, 0}; }
    bool dragging() const { return _dragging; }

    // 0 at the content's left (bottom) edge, 1 at its right (top) edge.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t) { SetNormalized(0, t); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t) { SetNormalized(1, t); }

    UiEvent<Vec2>& onValueChanged() { return _onValueChanged; }
    UiEvent<PointerEventData&>& onBeginDrag() { return _onBeginDrag; }
    UiEvent<PointerEventData&>& onEndDrag() { return _onEndDrag; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    // Content and view in the viewport's local space (content at least as big as the view).
    bool GetBounds(Bounds& view, Bounds& content) const;
    // How far the content must move to be back in bounds, if it moved by `delta`.
    Vec2 CalculateOffset(const Vec2& delta) const;
    bool PointerInViewport(const Vec2& pixels, Vec2& local) const;
    void SetContentPosition(Vec2 position);
    void SetNormalized(int axis, float t);

    Ref<GameObject> _content;
    Ref<GameObject> _viewport;
    bool _horizontal = true;
    bool _vertical = false;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _deceleration = 0.135f;

    Vec2 _velocity{0, 0};
    bool _dragging = false;
    Vec2 _pointerStart{0, 0};
    Vec2 _contentStart{0, 0};
    Vec2 _prevPosition{0, 0};
    bool _havePrev = false;

    UiEvent<Vec2> _onValueChanged;
    UiEvent<PointerEventData&> _onBeginDrag;
    UiEvent<PointerEventData&> _onEndDrag;
};

}  // namespace tg
