/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle rectangle.
 * Changes of the value go through Set, which limits it, redraws and then notifies. Pointer presses
 * and drags reach it by way of UpdateDrag, which turns a screen position into a fraction of the
 * track. Range or whole-number changes pass the current value through Set again, so they may
 * notify too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace tg {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    _min = min;
    // A maximum below the minimum is raised to it, because std::clamp in Set needs ordered bounds.
    _max = std::max(min, max);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool v) {
    _wholeNumbers = v;
    Set(_value, true);
}

void Slider::SetDirection(Direction d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    _fill = r ? r->gameObject() : nullptr;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    _handle = r ? r->gameObject() : nullptr;
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (_max - _min <= 0) return 0;
    return (_value - _min) / (_max - _min);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(_min + std::clamp(t, 0.0f, 1.0f) * (_max - _min));
}

void Slider::Set(float v, bool notify) {
    // NaN would pass through the clamp, and since it is unequal even to itself it would count as a
    // change every time.
    if (std::isnan(v)) return;
    v = std::clamp(v, _min, _max);
    if (_wholeNumbers) v = std::round(v);
    bool changed = v != _value;
    _value = v;
    // Runs even if the value is the same, since the range may have changed around it. Value and
    // visuals are up to date before listeners run, so they can read the slider back.
    UpdateVisuals();
    if (changed && notify) _onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = Horizontal() ? 0 : 1;
    if (RectTransform* fill = fillRect()) {
        Vec2 lo{0, 0}, hi{1, 1};
        // The anchors alone define the bar: at t = 0.3 it spans 0..0.3 of its parent, or 0.7..1
        // when reversed. Zero size delta and position make it fill that span exactly.
        if (Reversed())
            lo[axis] = 1 - t;
        else
            hi[axis] = t;
        fill->SetAnchors(lo, hi);
        fill->SetSizeDelta({0, 0});
        fill->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* handle = handleRect()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        // Both anchors meet at one point along the slider, while the other axis keeps its own
        // anchors and position.
        lo[axis] = hi[axis] = Reversed() ? 1 - t : t;
        handle->SetAnchors(lo, hi);
        Vec2 p = handle->anchoredPosition();
        p[axis] = 0;
        handle->SetAnchoredPosition(p);
    }
}

void Slider::UpdateDrag(const Vec2& pointerPx) {
    // Measured along the area the fill (or the handle) moves in, else the slider itself.
    RectTransform* area = nullptr;
    // The parent is measured, not the fill, because the fill changes size with the value.
    if (RectTransform* f = fillRect()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area)
        if (RectTransform* h = handleRect()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area) area = gameObject()->rectTransform();
    if (!area) return;
    glm::mat3 m = area->LocalToCanvasMatrix();
    if (std::abs(glm::determinant(m)) < 1e-12f) return;
    Vec2 local = Vec2(glm::inverse(m) * Vec3(pointerPx / RectTransform::CanvasScale(), 1));
    RectTransform::Rect r = area->rect();
    int axis = Horizontal() ? 0 : 1;
    float span = r.size()[axis];
    if (span <= 0) return;
    // With an area starting at -100 and 200 long, a pointer at local 50 gives 0.75, or 0.25 when
    // reversed. Pointers beyond the ends stay at 0 or 1.
    float t = std::clamp((local[axis] - r.min()[axis]) / span, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base class ignores the press by itself, but its return doesn't stop this method, so the
    // check is repeated.
    if (!IsInteractable()) return;
    UpdateDrag(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsInteractable()) return;
    UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // A slider follows the finger at once, without waiting for the drag threshold.
    e.useDragThreshold = false;
}

}  // namespace tg
