#pragma once
// RectTransform: the Transform of a UI element. Its place is an anchored position relative to
// anchors within the parent rectangle, in canvas units (the canvas is 750 x 1334 units).
#include "engine/core/Transform.h"

namespace tg {

class RectTransform : public Transform {
public:
    using Transform::Transform;

    const Vec2& anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(const Vec2& p) { _anchoredPosition = p; }
    const Vec2& sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vec2& s) { _sizeDelta = s; }
    const Vec2& anchorMin() const { return _anchorMin; }
    const Vec2& anchorMax() const { return _anchorMax; }
    void SetAnchors(const Vec2& min, const Vec2& max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    const Vec2& pivot() const { return _pivot; }
    void SetPivot(const Vec2& p) { _pivot = p; }

private:
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
};

}  // namespace tg
