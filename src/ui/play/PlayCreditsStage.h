#pragma once
// PlayCreditsStage: the play scene's part in the credits. The HUD slides out while the camera
// moves to its credits view over a second, and back; the testing shortcut drops a landmark block
// on the board, which wins the game.
#include "engine/core/Component.h"
#include "ui/panels/CreditsStage.h"

namespace tg {

class PlayCreditsStage : public Component, public CreditsStage {
public:
    // Seconds the camera takes between the play and the credits views.
    static constexpr float kCameraSeconds = 1.0f;

    void SetOnCredits() override;
    void SetOffCredits() override;
    // A block of the selected country and difficulty's landmark tier.
    void RunTestingShortcut() override;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace tg
