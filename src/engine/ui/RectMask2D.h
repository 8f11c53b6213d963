#pragma once
// RectMask2D: clips its object and everything below it to its rectangle, for drawing and for
// the pointer (a scroll view's viewport). The clip is the rectangle's axis-aligned bounds.
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace tg {

struct UiNode;

class RectMask2D : public Component {
public:
    // The clip rectangle in canvas units for the node of this mask's object.
    RectTransform::Rect CanvasClipRect(const UiNode& node) const;
};

}  // namespace tg
