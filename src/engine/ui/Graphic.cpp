/*
 * Finds a graphic's rectangle and canvas through its game object, and gives the default draw
 * colour and hit test; Image uses the colour but replaces the hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"

namespace tg {

RectTransform* Graphic::rectTransform() const {
    return gameObject()->rectTransform();
}

Canvas* Graphic::canvas() const {
    return Canvas::LayerOf(gameObject());
}

Color Graphic::DrawColor(const UiNode& node) const {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b,
            _color.a * _tint.a * node.alpha};
}

bool Graphic::HitTest(const Vec2& local, const UiNode& node) const {
    return node.localRect.Contains(local);
}

}  // namespace tg
