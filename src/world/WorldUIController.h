#pragma once
// WorldUIController: the frame of the world scene - the logo of the intro, showing and hiding
// the country selection, the back key (quit), and the question whether to continue an
// interrupted game.
#include <functional>

#include "engine/core/Component.h"

namespace tg {

class WorldUIController : public Component {
public:
    static constexpr const char* kLogoClip = "LogoAppearance";

    // The live frame of the world scene.
    static inline WorldUIController* _instance = nullptr;

    // The intro's logo, with an animation player holding "LogoAppearance".
    GameObject* _logoUI = nullptr;
    // Where the difficulty cards sit in the layout.
    GameObject* _difficultySelectUIAnchor = nullptr;

    void PlayLogoAction();
    void LogoUIOff();
    void SetOnOffCountrySelectUI(bool isOn);
    void SetOnContinuePopupUI(float delay);
    Sequence DelayContinuePopup(float delay);
    // The scene's bottom back-key handler: asks whether to quit.
    void BackButtonEvent();

    void Awake() override;
    void OnDestroy() override;

    // The logo layer under `canvas`: a title card that fades in and out; `onEnd` runs when
    // the clip ends (the end of the intro).
    static WorldUIController* Create(Transform* canvas, std::function<void()> onEnd);
};

}  // namespace tg
