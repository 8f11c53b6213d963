#pragma once
// Image: a coloured rectangle, optionally showing a sprite, optionally filled only in part
// (a bar or a ring of progress), optionally drawn as a rounded panel with a border and a soft
// shadow (the panel's shape is cut by the shader, so it stays smooth at any size).
#include <memory>
#include <optional>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace tg {

// The look of a rounded panel; sizes in canvas units.
struct PanelStyle {
    float cornerRadius = 24;
    float borderWidth = 0;
    Color borderColor{1, 1, 1, 1};
    float shadowBlur = 0;  // 0: no shadow
    Vec2 shadowOffset{0, -6};
    Color shadowColor{0, 0, 0, 0.35f};
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Type type() const { return _type; }
    void SetType(Type t) { _type = t; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m) { _fillMethod = m; }
    FillOrigin fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(FillOrigin o) { _fillOrigin = o; }
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool v) { _fillClockwise = v; }
    // Keeps the sprite's proportions inside the rectangle (centred).
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool v) { _preserveAspect = v; }

    // Sizes the rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

    // Rounded panel look; none by default.
    const std::optional<PanelStyle>& panel() const { return _panel; }
    void SetPanel(const PanelStyle& style) { _panel = style; }
    void ClearPanel() { _panel.reset(); }

    void Populate(UiDrawList& list, const UiNode& node) override;
    // A rounded panel is hit inside its rounded shape (not in the cut-off corners).
    bool HitTest(const Vec2& local, const UiNode& node) const override;

    // The polygon of a radial fill (centre first) in a rectangle, for drawing and tests.
    static std::vector<Vec2> RadialFan(const RectTransform::Rect& r, float amount,
                                       FillOrigin origin, bool clockwise);
    // The part of a rectangle a bar fill covers.
    static RectTransform::Rect BarFill(const RectTransform::Rect& r, float amount,
                                       FillMethod method, FillOrigin origin);

private:
    RectTransform::Rect DrawRect(const UiNode& node) const;

    std::shared_ptr<Sprite> _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    FillOrigin _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
    std::optional<PanelStyle> _panel;
};

}  // namespace tg
