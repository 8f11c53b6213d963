/*
 * Computes a mask's clip rectangle in canvas space as the upright box around its four transformed
 * corners.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/ui/CanvasWalker.h"

namespace tg {

RectTransform::Rect RectMask2D::CanvasClipRect(const UiNode& node) const {
    const RectTransform::Rect& r = node.localRect;
    const Vec2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    Vec2 lo(1e30f), hi(-1e30f);
    // All four corners are needed under rotation: a unit square turned 45 degrees gives a box
    // about 1.41 wide.
    for (const Vec2& c : local) {
        Vec2 p = Vec2(node.toCanvas * Vec3(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace tg
