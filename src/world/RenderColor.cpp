/*
 * Sets the ambient light held in the shared render settings to red.
 */
#include "world/RenderColor.h"

#include "engine/render/RenderSettings.h"

namespace tg {

void RenderColor::Example() {
    RenderSettings::ambientLight = Color{1, 0, 0, 1};
}

}  // namespace tg
