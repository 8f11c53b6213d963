/*
 * Writes its colour into the global render settings each frame.
 */
#include "world/AmbientLightController.h"

#include "engine/render/RenderSettings.h"

namespace tg {

void AmbientLightController::Update() {
    RenderSettings::ambientLight = _ambientLightColor;
}

}  // namespace tg
