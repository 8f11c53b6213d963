#pragma once
// LoadingUIController: the small loading indicator of a scene. It covers a scene change (and any
// wait on a platform service) with a dimmed screen and "Loading" followed by dots that step every
// half second through one, two, three and none. It has no back-key handler: the back key never
// closes it. It hides itself when it starts and goes with its scene.
#include "app/PanelController.h"

namespace tg {

class Text;

class LoadingUIController : public PanelController {
public:
    static inline LoadingUIController* _instance = nullptr;

    static constexpr float kStepTime = 0.5f;
    static constexpr int kMaxDots = 3;
    // Above every other interface of a scene.
    static constexpr int kSortingOrder = 100;

    // Shows "Loading_Text" and 0 to 3 dots.
    Text* _loadingText = nullptr;
    // Dots shown, cycling 1, 2, 3, 0.
    int _index = 0;
    // Seconds until the next step.
    float _refreshTime = kStepTime;

    // Opens the indicator, without the pop-up sound.
    void SetOnUI();
    void CloseUI();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the indicator on its own canvas in the current scene, hidden once it starts.
    static LoadingUIController* Create();

private:
    void ShowDots();
};

}  // namespace tg
