/*
 * Turns anchors, pivot, offset and size into rectangles and matrices for the UI. Nothing is
 * cached: each query works out the parent's rectangle again, recursively up to the screen, so a
 * changed anchor or screen size shows in the next call. Place does the layout arithmetic,
 * LocalToParent adds rotation and scale, and the canvas and screen queries chain these up the
 * parents.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace tg {
namespace {

// Null at a root and also under a plain Transform, so either one ends the chain and lays out
// against the screen.
const RectTransform* RectParent(const Transform* t) {
    return t->parent() ? dynamic_cast<const RectTransform*>(t->parent()) : nullptr;
}

}  // namespace

void RectTransform::FillParent() {
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    _sizeDelta = {0, 0};
    _anchoredPosition = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    Rect parent = ParentRect();
    float parentSize = axis == 0 ? parent.width : parent.height;
    // Place adds the anchor box back, so this stores only the difference: size 700 in a 750 wide
    // parent with anchors 0 and 1 gives -50.
    _sizeDelta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
}

// With the default anchors, pivot and size in a 750 x 1334 parent at the origin, the box is a
// point at (375, 667), the pivot lands there and the rectangle is (-50, -50, 100, 100).
RectTransform::Placement RectTransform::Place(const Rect& parentRect, const Vec2& anchorMin,
                                              const Vec2& anchorMax, const Vec2& pivot,
                                              const Vec2& anchoredPosition, const Vec2& sizeDelta) {
    Vec2 boxMin = parentRect.min() + anchorMin * parentRect.size();
    Vec2 boxSize = (anchorMax - anchorMin) * parentRect.size();
    Vec2 size = boxSize + sizeDelta;
    Placement p;
    p.pivotPoint = boxMin + boxSize * pivot + anchoredPosition;
    p.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    return p;
}

glm::mat3 RectTransform::LocalToParent(const Placement& placement) const {
    const Vec3& s = localScale();
    // Only the turn about z matters on a flat canvas.
    float angle = glm::radians(localEulerAngles().z);
    float c = std::cos(angle), sn = std::sin(angle);
    glm::mat3 m(1.0f);
    // The columns hold the scaled, turned axes: at 90 degrees with x scale 2, local (1, 0) lands 2
    // units above the pivot point.
    m[0] = Vec3(c * s.x, sn * s.x, 0);
    m[1] = Vec3(-sn * s.y, c * s.y, 0);
    m[2] = Vec3(placement.pivotPoint, 1);
    return m;
}

RectTransform::Rect RectTransform::ParentRect() const {
    if (const RectTransform* p = RectParent(this)) return p->rect();
    return ScreenRectInUnits();
}

glm::mat3 RectTransform::LocalToCanvasMatrix() const {
    // Each ancestor multiplies from the left, so a point passes through the nearest parent first
    // and the outermost last.
    glm::mat3 m = LocalToParent(PlaceIn(ParentRect()));
    for (const RectTransform* p = RectParent(this); p; p = RectParent(p))
        m = p->LocalToParent(p->PlaceIn(p->ParentRect())) * m;
    return m;
}

void RectTransform::GetCanvasCorners(Vec2 corners[4]) const {
    glm::mat3 m = LocalToCanvasMatrix();
    Rect r = rect();
    const Vec2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = Vec2(m * Vec3(local[i], 1));
}

RectTransform::Rect RectTransform::CanvasBounds() const {
    Vec2 c[4];
    GetCanvasCorners(c);
    // Starts from a real corner, not zero, so the bounds need not include the origin. A 100 x 100
    // square turned by 45 degrees gives about 141 x 141.
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& v : c) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectTransform::Rect RectTransform::ScreenBounds() const {
    Rect r = CanvasBounds();
    float s = CanvasScale();
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool RectTransform::ContainsScreenPoint(const Vec2& pixel) const {
    glm::mat3 m = LocalToCanvasMatrix();
    // A zero scale on x or y, here or in an ancestor, leaves a matrix with no inverse.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing
    Vec2 local = Vec2(glm::inverse(m) * Vec3(pixel / CanvasScale(), 1));
    return rect().Contains(local);
}

float RectTransform::CanvasScale() {
    return static_cast<float>(Screen::height()) / kReferenceHeight;
}

// The height is fixed and the width follows the screen's shape: 375 x 667 pixels has scale 0.5 and
// gives 750 x 1334 units.
RectTransform::Rect RectTransform::ScreenRectInUnits() {
    float s = CanvasScale();
    return {0, 0, static_cast<float>(Screen::width()) / s, kReferenceHeight};
}

}  // namespace tg
