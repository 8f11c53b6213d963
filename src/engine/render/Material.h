#pragma once
// Material: how a mesh is shaded. A shader kind, a blend mode and named colour properties:
//   "_Color"          multiplies the vertex colours (tinting a block sets this)
//   "_TintColor"      a second multiplier, for scenery whose tint is animated
//   "_EmissionColor"  light of its own, added after lighting (night windows)
// Materials are shared by pointer; give each object its own copy (Clone) where one object's
// tint must not change another. A material is Fadeable: Tween::Fade drives the alpha of
// "_Color", and an alpha below one draws it blended.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace tg {

enum class ShaderKind {
    Lit,    // directional light, ambient and shadows
    Unlit,  // colour as given (sky, glowing windows, digits)
};

enum class BlendMode {
    Opaque,       // blended only while "_Color" alpha is below one
    Transparent,  // always alpha-blended, drawn after opaque objects
    Additive,     // adds its colour (glows)
};

class Material : public Object, public Fadeable {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit, std::string name = {});
    static std::shared_ptr<Material> Create(ShaderKind shader, const Color& color,
                                            std::string name = {});
    // A new material with the same shader, blend and properties.
    std::shared_ptr<Material> Clone() const;

    const std::string& name() const { return _name; }
    ShaderKind shader() const { return _shader; }
    void SetShader(ShaderKind s) { _shader = s; }
    BlendMode blend() const { return _blend; }
    void SetBlend(BlendMode b) { _blend = b; }
    // Drawn blended this frame: a blending mode, or "_Color" alpha below one.
    bool IsBlended() const { return _blend != BlendMode::Opaque || _color.a < 0.999f; }

    // Named colours. The three built-in names always exist; others are added when first set.
    bool HasProperty(std::string_view name) const;
    void SetColor(std::string_view name, const Color& c);
    // The colour of a property; an unknown name gives black.
    Color GetColor(std::string_view name) const;
    // "_Color", the main colour.
    const Color& color() const { return _color; }
    void SetColor(const Color& c) { _color = c; }
    const Color& tintColor() const { return _tint; }
    const Color& emissionColor() const { return _emission; }

    // Fadeable: the alpha of "_Color".
    float GetAlpha() const override { return _color.a; }
    void SetAlpha(float alpha) override { _color.a = alpha; }

private:
    std::string _name;
    ShaderKind _shader;
    BlendMode _blend = BlendMode::Opaque;
    Color _color = Color::White();
    Color _tint = Color::White();
    Color _emission = Color::Black();
    std::vector<std::pair<std::string, Color>> _extra;
};

}  // namespace tg
