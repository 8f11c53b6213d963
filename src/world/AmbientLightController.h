#pragma once
// AmbientLightController: holds the scene's ambient light at its colour every frame, so an
// animation of the colour lights the whole scene.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tg {

class AmbientLightController : public Component {
public:
    Color _ambientLightColor = Color::White();

    void Update() override;
};

}  // namespace tg
