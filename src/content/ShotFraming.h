#pragma once
// ShotFraming: aims a camera at what a still picture of the art shows.
#include "engine/core/Math.h"

namespace tg {

class Camera;

class ShotFraming {
public:
    // Frames every drawn object but the one named "Ground": seen from the front and above, as
    // close as it can be while it stays within `reach` of the picture's half-width and
    // half-height (1 is the edge), centred on the picture.
    static void FrameAll(Camera* cam, Vec2 reach);
};

}  // namespace tg
