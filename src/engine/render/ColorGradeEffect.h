#pragma once
// ColorGradeEffect: a screen image effect on its camera's object. While enabled, the camera's
// picture gets exposure, contrast, saturation, a tint and a vignette.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tg {

class ColorGradeEffect : public Component {
public:
    float exposure = 1.05f;    // multiplies the colour
    float contrast = 1.08f;    // around mid grey
    float saturation = 1.12f;  // 0 grey, 1 unchanged
    Color tint{1.0f, 0.98f, 0.95f, 1.0f};
    float vignette = 0.35f;  // darkening of the corners, 0 none
};

}  // namespace tg
