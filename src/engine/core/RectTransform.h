#pragma once
// RectTransform: the Transform of a UI element. Its place is an anchored position relative to
// anchors within the parent rectangle, in canvas units (the canvas is 750 x 1334 units).
//
// Layout, as the UI layer reads it:
//   anchor box  = parent rect spanned between anchorMin and anchorMax
//   size        = anchor box size + sizeDelta
//   pivot point = anchor box corner + anchor box size * pivot + anchoredPosition (parent space)
//   rect        = the element's rectangle around its pivot point (its local space)
// Local rotation (about z) and local scale (x, y) apply around the pivot point. The 3D local
// position is not used by the layout. A rectangle whose parent is not a RectTransform lays out
// inside the whole screen, measured in canvas units.
#include <glm/mat3x3.hpp>

#include "engine/core/Transform.h"

namespace tg {

class RectTransform : public Transform {
public:
    using Transform::Transform;

    // Height of the canvas in units; the canvas is scaled so that this fills the screen height.
    static constexpr float kReferenceWidth = 750.0f;
    static constexpr float kReferenceHeight = 1334.0f;

    // An axis-aligned rectangle: its lower-left corner and its size.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        float xMin() const { return x; }
        float yMin() const { return y; }
        float xMax() const { return x + width; }
        float yMax() const { return y + height; }
        Vec2 min() const { return {x, y}; }
        Vec2 max() const { return {x + width, y + height}; }
        Vec2 size() const { return {width, height}; }
        Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
        bool Contains(const Vec2& p) const {
            return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
        }
        bool operator==(const Rect&) const = default;
    };

    // Where a rectangle lands inside its parent's rectangle.
    struct Placement {
        Vec2 pivotPoint;  // in the parent's local space
        Rect rect;        // around the pivot point, in the element's local space
    };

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

    // Anchors at the parent's corners and no size difference: the element covers its parent.
    void FillParent();
    // Sets one axis (0 = x, 1 = y) of the size, whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The layout rule above, for any parent rectangle.
    static Placement Place(const Rect& parentRect, const Vec2& anchorMin, const Vec2& anchorMax,
                           const Vec2& pivot, const Vec2& anchoredPosition, const Vec2& sizeDelta);
    Placement PlaceIn(const Rect& parentRect) const {
        return Place(parentRect, _anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta);
    }
    // Local space -> parent space for a placement: pivot point, then z rotation, then x/y scale.
    glm::mat3 LocalToParent(const Placement& placement) const;

    // The parent's rectangle in its local space (the screen, in canvas units, at the root).
    Rect ParentRect() const;
    // This element's rectangle in its local space.
    Rect rect() const { return PlaceIn(ParentRect()).rect; }
    // Local space -> canvas units (origin at the bottom left of the screen, y up).
    glm::mat3 LocalToCanvasMatrix() const;
    // Corners in canvas units: bottom left, top left, top right, bottom right.
    void GetCanvasCorners(Vec2 corners[4]) const;
    // Bounds in canvas units and in screen pixels.
    Rect CanvasBounds() const;
    Rect ScreenBounds() const;
    // True when a screen pixel (origin bottom left) lies inside the (possibly rotated) rectangle.
    bool ContainsScreenPoint(const Vec2& pixel) const;

    // Pixels per canvas unit: the screen height over the reference height.
    static float CanvasScale();
    // The whole screen in canvas units.
    static Rect ScreenRectInUnits();

private:
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
};

}  // namespace tg
