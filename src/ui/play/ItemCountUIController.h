#pragma once
// ItemCountUIController: the items-received panel. Whoever grants items (a mission's reward,
// the gift panel, the gift balloon) opens it with the list of rewards; it shows one display
// per reward in a row, 160 units apart and centred, each with "+" and the count and a sparkle.
#include <array>
#include <vector>

#include "app/PanelController.h"
#include "model/RewardItem.h"

namespace tg {

class Button;
class GameObject;

class ItemCountUIController : public PanelController {
public:
    static constexpr int kItemCount = 4;
    // Distance between the centres of two displays in the row.
    static constexpr float kItemSpacing = 160.0f;

    // The live panel of the current scene.
    static inline ItemCountUIController* _instance = nullptr;

    // Scene layout: the close button, and one display per ItemType (Undo, Cleaner,
    // ClearLowTier, TierUp), each with a "CountBgImage/Text" label and an "ItemGetEffect".
    Button* _closeButton = nullptr;
    std::array<GameObject*, kItemCount> _itemObj{};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Opens the panel showing `rewards` in order. A reward of a type outside the four items is
    // logged and left out.
    void SetOnUI(const std::vector<RewardItem>& rewards);
    void CloseUI();
    void BackButtonEvent();
    void CloseButtonEvent();

    // Builds the panel's layout under `canvas` (a dimmed backdrop, a card with the title, the
    // four displays and the close button); it hides itself when it starts.
    static ItemCountUIController* Create(Transform* canvas);

private:
    // The card, scaled down on screens too narrow for a row of four.
    GameObject* _card = nullptr;
    void FitCard();
};

}  // namespace tg
