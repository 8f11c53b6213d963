#pragma once
// RenderSettings: scene-wide light and air: ambient light, the sky gradient cameras clear to,
// and distance fog. Plain values, changed by scenery components and animation clips.
#include "engine/core/Math.h"

namespace tg {

class RenderSettings {
public:
    // Light that reaches every face, shadowed or not.
    static Color ambientLight;
    // The sky of cameras clearing to Skybox: zenith, horizon and below the horizon.
    static Color skyTopColor;
    static Color skyHorizonColor;
    static Color skyBottomColor;
    // Linear fog between two distances from the camera.
    static bool fog;
    static Color fogColor;
    static float fogStartDistance;
    static float fogEndDistance;

    // Back to the defaults (tests, scene loads that want a clean slate).
    static void Reset();
};

}  // namespace tg
