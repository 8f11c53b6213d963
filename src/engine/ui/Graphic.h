#pragma once
// Graphic: the base of everything the interface draws (Image, RawImage, Text). It has a colour,
// a tint that widgets set for their pressed or disabled look, and decides whether the pointer
// can hit it (raycastTarget). A graphic that is hit stops the pointer, even when transparent:
// that is how an open panel's background keeps the pointer from what lies under it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace tg {

class Canvas;
class RectTransform;
class UiDrawList;
struct UiNode;

class Graphic : public Component, public Fadeable {
public:
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool v) { _raycastTarget = v; }

    // Multiplies the colour; set by Button and Slider for their states.
    const Color& tint() const { return _tint; }
    void SetTint(const Color& c) { _tint = c; }

    RectTransform* rectTransform() const;
    // The canvas layer this graphic draws in, or null when it is on none.
    Canvas* canvas() const;

    // Fadeable: the colour's alpha (Tween::Fade).
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float a) override { _color.a = a; }

    // The colour it draws with under `node`: colour x tint, alpha x canvas groups.
    Color DrawColor(const UiNode& node) const;
    // Adds its shapes; the list's transform is already this node's.
    virtual void Populate(UiDrawList& list, const UiNode& node) = 0;
    // Whether a point (local units of this node) hits it; the rectangle by default.
    virtual bool HitTest(const Vec2& local, const UiNode& node) const;

private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace tg
