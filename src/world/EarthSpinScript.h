#pragma once
// EarthSpinScript: turns its object about the world's up axis at a steady speed.
#include "engine/core/Component.h"

namespace tg {

class EarthSpinScript : public Component {
public:
    // Degrees a second.
    float speed = 10.0f;

    void Update() override;
};

}  // namespace tg
