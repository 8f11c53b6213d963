#pragma once
// HudFixture: a headless play scene with the HUD. The game's fresh state (GameFixture), the board
// and driver rig under a camera that sees the board from its lower left corner, the HUD on its
// canvas, the items-received panel and the flash on canvases above it, and the text tables.
// Helpers lay out the board, click buttons through the real pointer path and press keys.
#include <gtest/gtest.h>

#include <string>

#include "board/PlayBoardController.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/GameFixture.h"
#include "ui/play/FlashUIController.h"
#include "ui/play/ItemCountUIController.h"
#include "ui/play/PlaySceneManager.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg::test {

// The four items in the order of their buttons.
inline constexpr Enums::ItemType kItems[] = {Enums::ItemType::Undo, Enums::ItemType::Cleaner,
                                             Enums::ItemType::ClearLowTier,
                                             Enums::ItemType::TierUp};

class HudFixture : public GameFixture {
protected:
    using DifficultyState = Enums::DifficultyState;
    using ItemType = Enums::ItemType;
    using GameFixture::Lay;
    using GameFixture::Read;

    // Builds the scene for the selection and runs its first frame (the board is dealt, or
    // resumed from a stored game; the HUD starts).
    void StartScene(Country country = Country::Egypt,
                    DifficultyState difficulty = DifficultyState::Normal);
    // Replaces the blocks on the board (the snapshot list stays as it is).
    void Lay(const Tiers& tiers) { GameFixture::Lay(board, tiers); }
    Tiers Read() const { return GameFixture::Read(board); }

    // Press and release on the centre of a button, through the event system.
    void Click(const Button* button) { ClickCentre(button); }
    // Long enough for the groups' slide to end.
    void SettleSlide() { RunFor(PlaySceneUIController::kSlideSeconds + 0.1); }
    int Sounds(const std::string& clip) const;
    Vec2 GroupPosition(const RectTransform* group) const { return group->anchoredPosition(); }

    Camera* camera = nullptr;
    PlayBoardController* board = nullptr;
    PlaySceneManager* driver = nullptr;
    PlaySceneUIController* hud = nullptr;
    ItemCountUIController* itemCount = nullptr;
    FlashUIController* flash = nullptr;
};

}  // namespace tg::test
