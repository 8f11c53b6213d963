#pragma once
// MissionUIController: the mission list, a panel with one entry per mission slot, opened from
// the world screen and from the HUD. Its info buttons show and hide a short explanation.
#include <array>

#include "app/PanelController.h"

namespace tg {

class Button;
class MissionItemUIController;
class Transform;

class MissionUIController : public PanelController {
public:
    static constexpr int kSlotCount = 3;

    // The live list of the current scene.
    static inline MissionUIController* _instance = nullptr;

    // Scene layout: the close button, the entries (entry i shows slot i), the two buttons that
    // toggle the explanation and the explanation itself.
    Button* _okButton = nullptr;
    std::array<MissionItemUIController*, kSlotCount> _missionItem{};
    Button* _infoButton = nullptr;
    Button* _missionInfoButton = nullptr;
    GameObject* _missionInfoObj = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens the list with every entry drawn from its slot.
    void SetOnUI();
    // Redraws the entry of one slot from the store.
    void SetMissionInfo(int missionIndex);
    void CloseUI();
    void BackButtonEvent();
    // Shows the explanation if hidden, hides it if shown.
    void InfoButtonEvent();

    // Builds the list's layout under `canvas`; it hides itself when it starts.
    static MissionUIController* Create(Transform* canvas);
};

}  // namespace tg
