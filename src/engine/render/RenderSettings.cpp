/*
 * Defines the scene-wide light, sky and fog values, which Renderer::Gather copies afresh into each
 * camera's frame.
 */
#include "engine/render/RenderSettings.h"

namespace tg {

Color RenderSettings::ambientLight{0.45f, 0.47f, 0.55f, 1.0f};
Color RenderSettings::skyTopColor{0.33f, 0.56f, 0.86f, 1.0f};
Color RenderSettings::skyHorizonColor{0.78f, 0.88f, 0.96f, 1.0f};
Color RenderSettings::skyBottomColor{0.55f, 0.68f, 0.80f, 1.0f};
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.78f, 0.88f, 0.96f, 1.0f};
float RenderSettings::fogStartDistance = 40.0f;
float RenderSettings::fogEndDistance = 200.0f;

// Repeats the initialisers above by hand, so a default changed in one place has to be changed in
// the other too.
void RenderSettings::Reset() {
    ambientLight = {0.45f, 0.47f, 0.55f, 1.0f};
    skyTopColor = {0.33f, 0.56f, 0.86f, 1.0f};
    skyHorizonColor = {0.78f, 0.88f, 0.96f, 1.0f};
    skyBottomColor = {0.55f, 0.68f, 0.80f, 1.0f};
    fog = false;
    fogColor = {0.78f, 0.88f, 0.96f, 1.0f};
    fogStartDistance = 40.0f;
    fogEndDistance = 200.0f;
}

}  // namespace tg
