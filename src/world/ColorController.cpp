/*
 * Writes its colour to the material's _TintColor each frame, if set.
 */
#include "world/ColorController.h"

#include "engine/render/Material.h"

namespace tg {

void ColorController::Update() {
    if (_material) _material->SetColor("_TintColor", _baseColor);
}

}  // namespace tg
