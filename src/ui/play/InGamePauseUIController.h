#pragma once
// InGamePauseUIController: the pause panel, opened by the HUD's pause button and the back key.
// It offers resume, settings, a restart on the same scene and the way out to the world map;
// the last two lose the board and so ask first, through the scene's generic pop-up.
#include "app/PanelController.h"
#include "engine/core/Object.h"

namespace tg {

class Button;
class Transform;

class InGamePauseUIController : public PanelController {
public:
    static inline InGamePauseUIController* _instance = nullptr;

    // Resumes the game.
    Ref<Button> _closeButton;
    // Asks to restart.
    Ref<Button> _restartButton;
    // Asks to leave to the world map.
    Ref<Button> _goToMainButton;
    // Opens the settings.
    Ref<Button> _settingButton;

    // Builds the panel under `canvas` and returns it; it hides itself when it starts.
    static InGamePauseUIController* Create(Transform* canvas);

    // Opens the panel, unless the board is busy (the driver's input is off).
    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();

    // The four buttons; restart and leave open the confirmation.
    void OnCloseButton();
    void OnSettingButton();
    void OnRestartButton();
    void OnGoToMainButton();
    // What a confirmed restart and a confirmed leave do.
    void RestartGame();
    void GoToMain();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace tg
