#pragma once
// PanelController: the base of every screen that opens over the map or the board. A panel is
// hidden (inactive, parked at (0, 5000, 0)), shown (active at (0, 0, 0)) or closing (its
// disappear clip plays; it goes inactive 0.25 s later). Reopening a closing panel keeps it open.
#include "engine/core/Component.h"

namespace tg {

class PanelController : public Component {
public:
    static constexpr const char* kAppearClip = "Popup_Appear";
    static constexpr const char* kDisappearClip = "Popup_Disappear";
    static constexpr float kCloseDelay = 0.25f;

    void SetOnPanel(bool isPopupSound);
    void ClosePanel();
    void CloseImmediate();
    Sequence DelayDeactive();

    // Gives a panel object what it relies on: an animation player holding the two clips
    // (a short scale-and-fade in, and out) and a canvas group for the fade.
    static void AddPanelAnimation(GameObject* panel);

private:
    void Park(bool shown);
    bool _everShown = false;  // a panel that never opened closes without its clip
};

}  // namespace tg
