#pragma once
// CreditUIController: the credits, opened from the settings screen in place of it. The credit
// blocks scroll up without end while the camera shows the scenery from its credits pose; three
// hidden areas pressed in order run a testing shortcut that wins quickly.
#include <vector>

#include "app/PanelController.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace tg {

class Button;
class Transform;

class CreditUIController : public PanelController {
public:
    // Layout units a second the blocks climb.
    static constexpr float kScrollSpeed = 50;
    // A block whose anchored y passes this has left the screen and starts again at the bottom.
    static constexpr float kWrapHeight = 1700;

    // The live credits screen.
    static inline CreditUIController* _instance = nullptr;

    Ref<Button> _closeButton;
    // The three hidden areas of the testing shortcut, to be pressed in this order.
    Ref<Button> _cheatButton0;
    Ref<Button> _cheatButton1;
    Ref<Button> _cheatButton2;
    // The credit blocks that scroll (children of the screen, gone with it).
    std::vector<RectTransform*> _contentsTransform;
    // Where a block that scrolled out starts again: the last block's place when built.
    Vec2 _contentsPos{0, 0};
    // The shortcut's progress: 0 none, 1 and 2 the first areas pressed, -1 broken until the
    // credits reopen.
    int _cheatPhase = 0;

    // Builds the screen under `canvas` and returns it; it hides itself when it starts.
    static CreditUIController* Create(Transform* canvas);

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();
    // The shortcut's areas.
    void CheatButton0Event();
    void CheatButton1Event();
    void CheatButton2Event();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace tg
