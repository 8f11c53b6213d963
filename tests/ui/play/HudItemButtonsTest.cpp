// The four item buttons: their counts and states, and what a press does - the undo and the
// broom act at once, take one from the stock, save the record and report the use; a button
// without stock does nothing at all.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "app/AndroidBackButtonManager.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;
using test::kItems;
using test::Tiers;

// Three moves of a game: the board shows the last.
const Tiers kFirst = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const Tiers kSecond = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0};
// Tiers 1 and 2 fill four cells and a single tier 3 stands at index 4, so a sweep of the low tiers
// leaves exactly that one block.
const Tiers kThird = {2, 1, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2};

// The comparison adds 1 for a matching event and 0 for others. The count starts from the last
// ClearRecent, which StartGame calls at its end.
int UseItemEvents() {
    int n = 0;
    for (const AnalyticsEvent& e : Analytics::Recent()) n += e.name == "use_item";
    return n;
}

// Searches from the newest event backwards. An event counts only if its sole parameter is
// item_name; one of another shape is passed over, and the result is empty if none fits.
std::string LastItemName() {
    for (auto it = Analytics::Recent().rbegin(); it != Analytics::Recent().rend(); ++it)
        if (it->name == "use_item" && it->parameters.size() == 1 &&
            it->parameters[0].first == "item_name")
            return it->parameters[0].second;
    return {};
}

// Returns a reference into the record, so a test can set the stock through it. TierUp leaves the
// switch and falls to the last return, which gives every path a value.
int& Stock(PlayerStatistics& record, ItemType type) {
    switch (type) {
        case ItemType::Undo:
            return record._undoItemCount;
        case ItemType::Cleaner:
            return record._cleanerItemCount;
        case ItemType::ClearLowTier:
            return record._clearLowTierItemCount;
        case ItemType::TierUp:
            break;
    }
    return record._magicStickItemCount;
}

class HudItemButtonsTest : public test::HudFixture {
protected:
    // A game of three moves, every item usable.
    void StartGame() {
        // Stored before the scene starts, so the board resumes this game instead of dealing a new
        // one.
        StoreGame(kThird);
        StartScene();
        // The history is replaced once the scene runs, oldest move first, and its last entry
        // equals the board. The score list must keep the same length, one score for each snapshot.
        GameData::_prevData->_prevRideIndexList = {{kFirst.begin(), kFirst.end()},
                                                   {kSecond.begin(), kSecond.end()},
                                                   {kThird.begin(), kThird.end()}};
        GameData::_prevData->_prevScoreList = {0, 0, 0};
        // The history was changed without the HUD's knowledge, so the buttons are enabled by hand
        // to match it.
        for (ItemType type : kItems) hud->SetItemButtonInteractable(type, true);
        Analytics::ClearRecent();
    }
    // The enum's value serves as the index into the HUD's button and text arrays, so its order has
    // to be the order of the buttons.
    Button* ButtonOf(ItemType type) const {
        return hud->_itemButtons[static_cast<std::size_t>(type)];
    }
    std::string CountOf(ItemType type) const {
        return hud->_itemCountText[static_cast<std::size_t>(type)]->text();
    }
};

class HudEachItemTest : public HudItemButtonsTest,
                        public ::testing::WithParamInterface<ItemType> {};

// Each check compares with same, so it works both ways: the chosen button must show 42 and be
// disabled, and the other three must not.
TEST_P(HudEachItemTest, CountAndStateReachOnlyTheirOwnButton) {
    StartGame();
    const ItemType type = GetParam();
    hud->SetItemCount(type, 42);
    hud->SetItemButtonInteractable(type, false);
    for (ItemType other : kItems) {
        const bool same = other == type;
        EXPECT_EQ(CountOf(other) == "42", same);
        EXPECT_EQ(ButtonOf(other)->interactable(), !same);
        // A disabled button fades as a whole.
        EXPECT_EQ(ButtonOf(other)->GetComponent<CanvasGroup>()->alpha() < 1.0f, same);
    }
    // A press on the disabled button does nothing.
    const PlayerStatistics before = Record();
    // The stock is not empty here, so only the disabled state can stop this press.
    Click(ButtonOf(type));
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(Read(), kThird);
    EXPECT_FALSE(driver->_isDestroyMode || driver->_isEvolveMode);
    hud->SetItemButtonInteractable(type, true);
    EXPECT_TRUE(ButtonOf(type)->interactable());
    EXPECT_EQ(ButtonOf(type)->GetComponent<CanvasGroup>()->alpha(), 1.0f);
}

TEST_P(HudEachItemTest, WithoutStockAPressChangesNothing) {
    StartGame();
    const ItemType type = GetParam();
    // Emptied in the record behind the HUD's back, after StartGame has enabled the button. Saving
    // next makes the stored copy equal to before, so the later check on Stored would show a write
    // made by the press.
    Stock(Record(), type) = 0;
    GameData::SaveData(false);
    const PlayerStatistics before = Record();
    const PrevData snapshots = *GameData::_prevData;
    auto* back = AndroidBackButtonManager::GetSharedInstance();
    Click(ButtonOf(type));
    // Waits out a full slide, so a bottom group that had wrongly begun to move would be away from
    // zero when its position is checked.
    SettleSlide();
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(*GameData::_prevData, snapshots);
    EXPECT_EQ(Read(), kThird);
    EXPECT_EQ(UseItemEvents(), 0);
    EXPECT_FALSE(hud->_skillInfoUIAnchor->activeSelf());
    EXPECT_FALSE(driver->_isDestroyMode || driver->_isEvolveMode);
    EXPECT_EQ(GroupPosition(hud->_bottomUIAnchor), Vec2(0.0f));
    EXPECT_EQ(back->handlers().size(), 1u);
    EXPECT_EQ(Sounds("UI_popup"), 0);
}

// The names are looked up by the enum's value and must stay in its order, or a failing test would
// be reported under another item's name.
std::string ItemName(const ::testing::TestParamInfo<ItemType>& info) {
    static constexpr const char* names[] = {"Undo", "Cleaner", "ClearLowTier", "TierUp"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Items, HudEachItemTest, ::testing::ValuesIn(kItems), ItemName);

TEST_F(HudItemButtonsTest, UndoGoesBackOneMoveTakesOneSavesAndReports) {
    StartGame();
    Click(ButtonOf(ItemType::Undo));
    EXPECT_EQ(Read(), kSecond);
    EXPECT_EQ(board->GetPrevStateCount(), 2);
    EXPECT_EQ(Record()._undoItemCount, 2);
    // The stock falls from 3 to 2 in the stored copy too, which shows that the press saved the
    // record.
    EXPECT_EQ(Stored()._undoItemCount, 2);
    EXPECT_EQ(CountOf(ItemType::Undo), "2");
    // One move is still there to go back to.
    EXPECT_TRUE(ButtonOf(ItemType::Undo)->interactable());
    EXPECT_EQ(UseItemEvents(), 1);
    EXPECT_EQ(LastItemName(), "undo");
    // The other stocks are the undo's business no more than the board's.
    EXPECT_EQ(Record()._cleanerItemCount, 3);
}

// Three snapshots allow two undos, since the last one left is the board itself. The third click
// meets a disabled button, so the stock stays at 1 and the events at 2.
TEST_F(HudItemButtonsTest, UndoToTheFirstSnapshotDisablesTheButton) {
    StartGame();
    Click(ButtonOf(ItemType::Undo));
    Click(ButtonOf(ItemType::Undo));
    EXPECT_EQ(Read(), kFirst);
    EXPECT_EQ(board->GetPrevStateCount(), 1);
    EXPECT_EQ(Record()._undoItemCount, 1);
    EXPECT_FALSE(ButtonOf(ItemType::Undo)->interactable());
    Click(ButtonOf(ItemType::Undo));
    EXPECT_EQ(Record()._undoItemCount, 1);
    EXPECT_EQ(UseItemEvents(), 2);
}

TEST_F(HudItemButtonsTest, UndoWithNothingToGoBackToKeepsTheStock) {
    StartGame();
    GameData::_prevData->_prevRideIndexList.resize(1);
    GameData::_prevData->_prevScoreList.resize(1);
    // Called directly, because a click could be stopped by the button's state. The one snapshot
    // left is kFirst while the board shows kThird, so an unchanged board proves that the snapshot
    // was not restored.
    hud->UndoItemButtonEvent();
    EXPECT_EQ(Record()._undoItemCount, 3);
    EXPECT_EQ(Read(), kThird);
    EXPECT_EQ(UseItemEvents(), 0);
}

TEST_F(HudItemButtonsTest, BroomSweepsLowTiersTakesOneSavesDisablesAndReports) {
    StartGame();
    Click(ButtonOf(ItemType::ClearLowTier));
    Tiers expected = kThird;
    for (int& t : expected)
        if (t <= 2) t = 0;
    EXPECT_EQ(Read(), expected);
    EXPECT_EQ(Record()._clearLowTierItemCount, 2);
    EXPECT_EQ(Stored()._clearLowTierItemCount, 2);
    EXPECT_EQ(CountOf(ItemType::ClearLowTier), "2");
    EXPECT_FALSE(ButtonOf(ItemType::ClearLowTier)->interactable());
    EXPECT_EQ(UseItemEvents(), 1);
    // The broom, ClearLowTier, is reported as "cleaner". That name does not stand for
    // ItemType::Cleaner here, so the two must not be mixed up when events are read.
    EXPECT_EQ(LastItemName(), "cleaner");
    // The broom acts at once: no banner, no targeting.
    EXPECT_FALSE(hud->_skillInfoUIAnchor->activeSelf());
    EXPECT_FALSE(driver->_isDestroyMode || driver->_isEvolveMode);
}

// Each handler is called twice on a stock of one, past any disabled button. The first call takes
// the item and the second must find nothing to take, so two events are reported in all, not four.
TEST_F(HudItemButtonsTest, LastItemOfAStockLeavesZeroNeverLess) {
    StartGame();
    Record()._clearLowTierItemCount = 1;
    Record()._undoItemCount = 1;
    hud->ClearLowTierItemButtonEvent();
    hud->ClearLowTierItemButtonEvent();
    RunFor(0.6);  // the broom rests the input
    hud->UndoItemButtonEvent();
    hud->UndoItemButtonEvent();
    EXPECT_EQ(Record()._clearLowTierItemCount, 0);
    EXPECT_EQ(Record()._undoItemCount, 0);
    EXPECT_EQ(Stored()._clearLowTierItemCount, 0);
    EXPECT_EQ(CountOf(ItemType::ClearLowTier), "0");
    EXPECT_EQ(CountOf(ItemType::Undo), "0");
    EXPECT_EQ(UseItemEvents(), 2);
}

}  // namespace
}  // namespace tg
