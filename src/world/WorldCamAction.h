#pragma once
// WorldCamAction: the hook at the end of the first entry's intro that hands over to the
// opening sequence. The scene binds WorldSceneStartAction to the end of the logo clip.
#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace tg {

class WorldCamAction : public Component {
public:
    float _worldStartCameraActionDuration = 1.5f;
    Ease _tweenType = Ease::InOutCubic;

    // Starts the clear sequence or the plain opening on the world manager.
    void WorldSceneStartAction();
};

}  // namespace tg
