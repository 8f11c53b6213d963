// The pause button and the back key open the pause panel; while an item waits for its target
// the back key only cancels the item.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "app/AndroidBackButtonManager.h"
#include "app/UiKit.h"
#include "engine/ui/Button.h"
#include "model/GameData.h"
#include "ui/play/InGamePauseUIController.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;

class HudPauseTest : public test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // Not a first game: the back key would wait for the guide such a game opens.
        GameData::SetIsTutorialClear(true);
        StartScene();
        pause = InGamePauseUIController::Create(UiKit::MakeCanvas("PauseUI", 20)->transform());
        Frames(1);  // the panel hides itself
    }
    bool PauseOpen() const { return pause->gameObject()->activeSelf(); }
    InGamePauseUIController* pause = nullptr;
};

TEST_F(HudPauseTest, PauseButtonOpensThePausePanel) {
    ASSERT_FALSE(PauseOpen());
    Click(hud->_settingButton);
    EXPECT_TRUE(PauseOpen());
    EXPECT_EQ(Sounds("UI_button"), 1);
}

TEST_F(HudPauseTest, BackKeyOpensThePausePanelAndKeepsTheBottomHandler) {
    auto* back = AndroidBackButtonManager::GetSharedInstance();
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(PauseOpen());
    // The panel's handler above the HUD's: a second press closes the panel.
    PressKey(KeyCode::Escape);
    RunFor(0.3);
    EXPECT_FALSE(PauseOpen());
    ASSERT_EQ(back->handlers().size(), 1u);
    EXPECT_EQ(back->handlers()[0], BoundAction::Bind<&PlaySceneUIController::BackButtonEvent>(hud));
}

TEST_F(HudPauseTest, BackKeyWhileTargetingCancelsTheItemAndNothingElse) {
    for (ItemType item : {ItemType::Cleaner, ItemType::TierUp}) {
        hud->_itemButtons[static_cast<std::size_t>(item)]->onClick().Invoke();
        ASSERT_TRUE(driver->_isDestroyMode || driver->_isEvolveMode);
        PressKey(KeyCode::Escape);
        EXPECT_FALSE(driver->_isDestroyMode || driver->_isEvolveMode);
        EXPECT_FALSE(hud->_skillInfoUIAnchor->activeSelf());
        EXPECT_FALSE(PauseOpen());
    }
    // With the item gone the back key pauses again.
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(PauseOpen());
}

TEST_F(HudPauseTest, AfterTheTargetTapTheNextBackKeyPauses) {
    hud->_itemButtons[static_cast<std::size_t>(ItemType::TierUp)]->onClick().Invoke();
    // What the driver does once the stick has been applied to a block.
    driver->SetOnOffEvolveMode(false);
    hud->SetOffSkillInfoUI();
    PressKey(KeyCode::Escape);
    EXPECT_TRUE(PauseOpen());
}

}  // namespace
}  // namespace tg
