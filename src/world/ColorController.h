#pragma once
// ColorController: keeps a material's tint at a set colour every frame, so an animation that
// moves `_baseColor` recolours everything sharing the material.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tg {

class Material;

class ColorController : public Component {
public:
    Color _baseColor = Color::White();
    std::shared_ptr<Material> _material;

    void Update() override;
};

}  // namespace tg
