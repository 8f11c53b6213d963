// The hammer and the magic stick: their buttons switch the driver into a targeting mode, light
// up the valid targets and show the banner while the groups slide away; the cancel button and
// the back key end the mode without taking anything from the stock.
#include <gtest/gtest.h>

#include <algorithm>

#include "HudFixture.h"
#include "app/AndroidBackButtonManager.h"
#include "app/LocalizationManager.h"
#include "app/TextLocalizationController.h"
#include "board/BlockController.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/Constants.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;
using test::Tiers;

// Sixteen cells holding tiers 1, 2, 3 and 1. With the found tier at 2, the stick accepts the two
// 1s and refuses the 2 and the 3, so the board has blocks on both sides of the rule, while the
// hammer accepts all four.
const Tiers kBoard = {1, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

// Each item is paired with each way of ending the mode, which gives four cases.
struct TargetingCase {
    const char* name;
    ItemType item;
    bool byBackKey;  // else the cancel button
};

// Plain TEST_F tests use this fixture as well, so SetUp must not call GetParam, which is valid
// only while a parameterised test runs.
class HudTargetingTest : public test::HudFixture,
                         public ::testing::WithParamInterface<TargetingCase> {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Record()._countryFoundTier[0] = 2;
        // The found tier and the stored board are both in place before StartScene, which is to
        // pick the game up from them.
        StoreGame(kBoard);
        StartScene();
    }
    bool Tinted(const BlockController* b) const {
        // An exact match with the disabled colour. A block in a colour of its own counts as
        // untinted.
        return b->GetBlockColor() == Constants::_tileDisabledColor;
    }
    bool InMode(ItemType item) const {
        // Anything but the cleaner is answered with the evolve mode, so the answer means something
        // only for the two targeting items.
        return item == ItemType::Cleaner ? driver->_isDestroyMode : driver->_isEvolveMode;
    }
};

TEST_P(HudTargetingTest, ButtonStartsTheModeAndTheEndLeavesItWithTheStockKept) {
    const TargetingCase& c = GetParam();
    const bool hammer = c.item == ItemType::Cleaner;
    auto* back = AndroidBackButtonManager::GetSharedInstance();
    // A copy by value, so that the comparison at the end sees any change made to the live record
    // in between.
    const PlayerStatistics before = Record();
    // Raised on purpose: the click has to drop a swipe already begun, and the check below would
    // prove nothing if the flag had been false all along.
    driver->_isSwipeStart = true;

    // The item's enumerator is also the index of its button.
    Click(hud->_itemButtons[static_cast<std::size_t>(c.item)]);
    EXPECT_TRUE(InMode(c.item));
    EXPECT_FALSE(hammer ? driver->_isEvolveMode : driver->_isDestroyMode);
    EXPECT_FALSE(driver->_isSwipeStart);
    EXPECT_EQ(Sounds("UI_popup"), 1);
    // The banner explains the item, in the player's language.
    ASSERT_TRUE(hud->_skillInfoUIAnchor->activeSelf());
    EXPECT_EQ(hud->_skillInfoUIAnchor->rectTransform()->anchoredPosition(), Vec2(0.0f));
    const std::string key = hammer ? "Item_Hammer_Use" : "Item_Magic_Use";
    EXPECT_EQ(hud->_skillInfoText->_localizationId, key);
    const std::string text = hud->_skillInfoText->_text->text();
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text, LocalizationManager::_instance->GetLocalizedString(key));
    // Valid targets keep their colour: every block for the hammer, only those the stick may
    // raise below the found tier 2.
    for (const BlockController* b : board->GetLendBlockList())
        EXPECT_EQ(Tinted(b), !hammer && b->GetTier() >= 2) << "tier " << b->GetTier();
    // The banner and the tints are checked right after the click, but the groups need time to
    // travel, so their positions are compared only once the slide has settled.
    SettleSlide();
    EXPECT_EQ(GroupPosition(hud->_topUIAnchor), PlaySceneUIController::kTopOutPosition);
    EXPECT_EQ(GroupPosition(hud->_centerUIAnchor), PlaySceneUIController::kCenterOutPosition);
    EXPECT_EQ(GroupPosition(hud->_bottomUIAnchor), PlaySceneUIController::kBottomOutPosition);
    // The play screen's own handler stays at the bottom and the one that cancels the mode lies on
    // top, at the back of the list, where the back key finds it first.
    ASSERT_EQ(back->handlers().size(), 2u);
    EXPECT_EQ(back->handlers().back(),
              BoundAction::Bind<&PlaySceneUIController::SkillButtonAndroidBackButtonEvent>(hud));

    // Forgets the sounds of entering the mode, so that the count below covers the ending alone:
    // one click for the cancel button, none for the back key.
    AudioDevice::Null()->ClearRecord();
    if (c.byBackKey)
        PressKey(KeyCode::Escape);
    else
        Click(hud->_skillCancelButton);
    EXPECT_EQ(Sounds("UI_button"), c.byBackKey ? 0 : 1);
    EXPECT_FALSE(driver->_isDestroyMode || driver->_isEvolveMode);
    EXPECT_FALSE(hud->_skillInfoUIAnchor->activeSelf());
    EXPECT_EQ(hud->_skillInfoUIAnchor->transform()->localPosition(),
              PlaySceneUIController::kSkillInfoParkedPosition);
    // The tints must be gone as soon as the mode ends, before the groups have slid back.
    for (const BlockController* b : board->GetLendBlockList()) EXPECT_FALSE(Tinted(b));
    ASSERT_EQ(back->handlers().size(), 1u);
    EXPECT_EQ(back->handlers()[0], BoundAction::Bind<&PlaySceneUIController::BackButtonEvent>(hud));
    SettleSlide();
    EXPECT_EQ(GroupPosition(hud->_topUIAnchor), Vec2(0.0f));
    EXPECT_EQ(GroupPosition(hud->_centerUIAnchor), Vec2(0.0f));
    EXPECT_EQ(GroupPosition(hud->_bottomUIAnchor), Vec2(0.0f));
    // The stock is only ever taken by a tap on a target.
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(Read(), kBoard);
}

INSTANTIATE_TEST_SUITE_P(
    Items, HudTargetingTest,
    ::testing::Values(TargetingCase{"HammerThenBackKey", ItemType::Cleaner, true},
                      TargetingCase{"HammerThenCancel", ItemType::Cleaner, false},
                      TargetingCase{"StickThenBackKey", ItemType::TierUp, true},
                      TargetingCase{"StickThenCancel", ItemType::TierUp, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudTargetingTest, BannerOfAnItemThatActsAtOnceOnlySounds) {
    for (ItemType item : {ItemType::Undo, ItemType::ClearLowTier}) {
        hud->SetOnSkillInfoUI(item);
        EXPECT_FALSE(hud->_skillInfoUIAnchor->activeSelf());
    }
    SettleSlide();
    // One sound for each of the two calls above. The slide was given time to run before the next
    // check, so a group that had wrongly started to leave would be seen away from its place.
    EXPECT_EQ(Sounds("UI_popup"), 2);
    EXPECT_EQ(GroupPosition(hud->_bottomUIAnchor), Vec2(0.0f));
}

TEST_F(HudTargetingTest, MainUiSwitchedBackOnMidSlideEndsIn) {
    hud->SetOnOffMainUI(false);
    RunFor(0.2);
    // Makes sure the slide was really under way after 0.2 seconds. Otherwise switching the UI back
    // on would have nothing to interrupt and the test would pass for no reason.
    EXPECT_NE(GroupPosition(hud->_topUIAnchor), Vec2(0.0f));
    hud->SetOnOffMainUI(true);
    SettleSlide();
    // The way back has to replace the way out. If the first slide kept running, it would carry the
    // groups off again after the second had brought them home.
    EXPECT_EQ(GroupPosition(hud->_topUIAnchor), Vec2(0.0f));
    EXPECT_EQ(GroupPosition(hud->_centerUIAnchor), Vec2(0.0f));
    EXPECT_EQ(GroupPosition(hud->_bottomUIAnchor), Vec2(0.0f));
}

TEST_F(HudTargetingTest, SlideOvershootsBeforeItSettles) {
    hud->SetOnOffMainUI(false);
    float highest = 0;
    // The overshoot lasts only a few frames, so the position is sampled after every one. The 40
    // frames must also outlast the slide, because the last check wants the exact end position.
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        highest = std::max(highest, GroupPosition(hud->_topUIAnchor).y);
    }
    // The extra unit keeps a rounding error at the end position from passing as an overshoot.
    EXPECT_GT(highest, PlaySceneUIController::kTopOutPosition.y + 1.0f);
    EXPECT_EQ(GroupPosition(hud->_topUIAnchor), PlaySceneUIController::kTopOutPosition);
}

}  // namespace
}  // namespace tg
