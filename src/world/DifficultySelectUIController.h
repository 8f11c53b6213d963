#pragma once
// DifficultySelectUIController: the panel of a country's three difficulty cards. It slides the
// strip to the newest open difficulty, follows a horizontal swipe wherever it starts (on a card
// too), brings a tapped card to the middle, and turns the camera to the landmark of the card in
// the middle.
//
// Keys: Left and Right step the cards, Enter presses the middle card's play button, Escape
// closes the panel (the back key).
#include <array>

#include "app/PanelController.h"
#include "engine/core/Math.h"
#include "model/Country.h"

namespace tg {

class Button;
class DifficultySelectItemController;
class RectTransform;
class Text;

class DifficultySelectUIController : public PanelController {
public:
    // Where the strip enters from.
    static inline const Vec2 kStripEntry{875, 0};
    // Distance between cards in the strip.
    static constexpr float kCardSpacing = 560;
    // A last drag movement beyond this many canvas units steps one card.
    static constexpr float kSwipeThreshold = 20.0f;

    // The live panel.
    static inline DifficultySelectUIController* _instance = nullptr;

    GameObject* _foundRibbonObj = nullptr;
    Text* _findText = nullptr;
    RectTransform* _difficultyUIAnchor = nullptr;
    std::array<DifficultySelectItemController*, 3> _difficultyItemUI{};
    Button* _closeButton = nullptr;
    float _oldPosX = 0;
    float _deltaX = 0;
    float _screenWidthRatio = 1;
    int _selectedIndex = 0;
    Country _country = Country::Egypt;

    void SetOnUI(Country country);
    void CloseUI();
    void BackButtonEvent();
    void StartDrag();
    void OnDrag();
    void DragEnd();
    // Slides card `index` (0 to 2) to the middle and turns the camera to its landmark.
    void SelectCard(int index);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Builds the panel under `canvas`, hidden once it starts.
    static DifficultySelectUIController* Create(Transform* canvas);

private:
    // Slides the strip to centre card `_selectedIndex`.
    void CentreSelected(float duration);
    float PointerX() const;
    // Canvas units per screen pixel across, for the screen as it is now.
    void TakeScreenWidthRatio();
    // The frame the panel opened in: the key that opened it is not also a press on a card.
    long long _openedFrame = -1;
};

}  // namespace tg
