#pragma once
// Slider: a value between minValue and maxValue (0..1 by default) set by pressing or dragging
// along it. It stretches its fill rectangle and moves its handle to show the value.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tg {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    void Awake() override;

    float value() const { return _value; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    float minValue() const { return _min; }
    float maxValue() const { return _max; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool v);
    Direction direction() const { return _direction; }
    void SetDirection(Direction d);

    // The bar that grows with the value (anchored in its parent, the fill area).
    RectTransform* fillRect() const { return _fill ? _fill->rectTransform() : nullptr; }
    void SetFillRect(RectTransform* r);
    // The knob that moves along (anchored in its parent, the handle area).
    RectTransform* handleRect() const { return _handle ? _handle->rectTransform() : nullptr; }
    void SetHandleRect(RectTransform* r);

    UiEvent<float>& onValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const Vec2& pointerPx);
    bool Horizontal() const {
        return _direction == Direction::LeftToRight || _direction == Direction::RightToLeft;
    }
    bool Reversed() const {
        return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    }

    float _value = 0;
    float _min = 0, _max = 1;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    Ref<GameObject> _fill;  // held by object: a transform has no life token of its own
    Ref<GameObject> _handle;
    UiEvent<float> _onValueChanged;
};

}  // namespace tg
