#pragma once
// BloomEffect: a screen image effect on its camera's object. While enabled, parts brighter
// than the threshold glow into their surroundings (lit windows, fireworks).
#include "engine/core/Component.h"

namespace tg {

class BloomEffect : public Component {
public:
    float threshold = 0.75f;  // brightness (0..1) where glowing starts
    float intensity = 0.8f;   // strength of the glow added back
    float radius = 1.0f;      // blur width, in steps of the quarter-size picture
};

}  // namespace tg
