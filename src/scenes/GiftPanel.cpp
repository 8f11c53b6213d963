/*
 * Builds the gift panel and fills its three callbacks, through which it reaches other screens
 * without knowing their classes. The lambdas capture nothing and read the static instances when
 * called, so the panel can be made before those screens.
 */
#include "scenes/GiftPanel.h"

#include "app/UiKit.h"
#include "model/GameData.h"
#include "ui/panels/GiftUIController.h"
#include "ui/play/HudSprites.h"
#include "ui/play/ItemCountUIController.h"
#include "ui/play/NoMoreMoveUIController.h"
#include "ui/play/PlaySceneUIController.h"
#include "world/WorldMainUIController.h"

namespace tg {

GiftUIController* MakeGiftPanel(Transform* canvas) {
    constexpr float kFrame = 76;
    GiftUIController* panel =
        GiftUIController::Create(canvas, HudSprites::CountBadge(kFrame, UiKit::kMuted),
                                 HudSprites::CountBadge(kFrame, UiKit::kAccent));
    panel->_showItemsReceived = [](const std::vector<RewardItem>& items) {
        if (ItemCountUIController* received = ItemCountUIController::_instance)
            received->SetOnUI(items);
    };
    panel->_refreshWorldGiftBadge = [] {
        // The result tells the panel whether a world screen was there to update.
        WorldMainUIController* world = WorldMainUIController::_instance;
        if (world) world->SetGiftNotiUIState();
        return world != nullptr;
    };
    panel->_refreshPlayScreens = [] {
        if (NoMoreMoveUIController* dead = NoMoreMoveUIController::_instance)
            dead->SetGiftNotiUIState();
        PlaySceneUIController* hud = PlaySceneUIController::_instance;
        // The counts need both a HUD and a loaded record; the dead-end panel above is refreshed
        // even without them.
        if (!hud || !GameData::_playerStat) return;
        PlayerStatistics& record = *GameData::_playerStat;
        // All four counts are rewritten from the record, whichever item was granted.
        for (auto item : {Enums::ItemType::Undo, Enums::ItemType::Cleaner,
                          Enums::ItemType::ClearLowTier, Enums::ItemType::TierUp})
            hud->SetItemCount(item, ItemCountOf(record, item));
    };
    return panel;
}

}  // namespace tg
