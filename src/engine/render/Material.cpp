/*
 * Stores a material's colours under property names. Three built-in names map to their own fields,
 * and other names go into a small list that is searched in order. Setting, reading and testing a
 * property must all treat the same names as built in.
 */
#include "engine/render/Material.h"

namespace tg {

Material::Material(ShaderKind shader, std::string name) : _name(std::move(name)), _shader(shader) {}

std::shared_ptr<Material> Material::Create(ShaderKind shader, const Color& color,
                                           std::string name) {
    auto m = std::make_shared<Material>(shader, std::move(name));
    m->SetColor(color);
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    // Each field is copied by hand, so a new field must be added here too. The colours are values,
    // so later changes to either material leave the other alone.
    auto m = std::make_shared<Material>(_shader, _name);
    m->_blend = _blend;
    m->_color = _color;
    m->_tint = _tint;
    m->_emission = _emission;
    m->_extra = _extra;
    return m;
}

bool Material::HasProperty(std::string_view name) const {
    if (name == "_Color" || name == "_TintColor" || name == "_EmissionColor") return true;
    for (const auto& [n, c] : _extra)
        if (n == name) return true;
    return false;
}

void Material::SetColor(std::string_view name, const Color& c) {
    if (name == "_Color") {
        _color = c;
    } else if (name == "_TintColor") {
        _tint = c;
    } else if (name == "_EmissionColor") {
        _emission = c;
    } else {
        // Overwriting an existing entry keeps names unique in the list.
        for (auto& [n, v] : _extra)
            if (n == name) {
                v = c;
                return;
            }
        _extra.emplace_back(std::string(name), c);
    }
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color") return _color;
    if (name == "_TintColor") return _tint;
    if (name == "_EmissionColor") return _emission;
    for (const auto& [n, v] : _extra)
        if (n == name) return v;
    return Color::Black();
}

}  // namespace tg
