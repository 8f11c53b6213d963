// The items never leave a board that play could not have made: every item refreshes all four
// buttons, each press checks its own rule again, and no item acts while a swipe settles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "HudFixture.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;
using test::kItems;
using test::Tiers;

// Blocks of the given tiers on the first tiles in snapshot order, the rest empty.
Tiers Leading(const std::vector<int>& tiers) {
    Tiers t(16, 0);
    std::copy(tiers.begin(), tiers.end(), t.begin());
    return t;
}

// A board with blocks of `tiers` on tiles (1, 1), (2, 2), ... : every swipe moves it.
Tiers Inner(const std::vector<int>& tiers) {
    Tiers t(16, 0);
    for (std::size_t k = 0; k < tiers.size(); ++k) t[(k + 1) * 5] = tiers[k];
    return t;
}

class HudItemSoundnessTest : public test::HudFixture {
protected:
    // A game under way with these snapshots; the board shows the last.
    void StartGame(const std::vector<Tiers>& snapshots) {
        StoreGame(snapshots.back());
        Record()._countryFoundTier[0] = 5;
        StartScene();
        GameData::_prevData->_prevRideIndexList.assign(snapshots.begin(), snapshots.end());
        GameData::_prevData->_prevScoreList.assign(snapshots.size(), 0);
        driver->SetItemButtons();
    }
    Button* ButtonOf(ItemType type) const {
        return hud->_itemButtons[static_cast<std::size_t>(type)];
    }
    std::array<bool, 4> ButtonStates() const {
        std::array<bool, 4> states{};
        for (ItemType type : kItems)
            states[static_cast<std::size_t>(type)] = ButtonOf(type)->interactable();
        return states;
    }
    std::vector<Tiers> Snapshots() const {
        std::vector<Tiers> out;
        for (const auto& s : GameData::_prevData->_prevRideIndexList)
            out.emplace_back(s.begin(), s.end());
        return out;
    }
    // A real drag on the board that swipes at its second frame.
    void DragOnBoard(const Vec2& by) {
        const Vec2 from(375, 700);
        Input::FeedPointerDown(from);
        Frames(1);
        Input::FeedPointerMove(from + by);
        Frames(1);
        Input::FeedPointerUp(from + by);
        Frames(1);
    }
};

TEST_F(HudItemSoundnessTest, EveryItemRefreshesAllFourButtons) {
    // Undo, Cleaner, ClearLowTier, TierUp, in ItemType order.
    struct Case {
        const char* name;
        std::vector<Tiers> snapshots;
        std::function<void()> use;
        std::array<bool, 4> after;
    } cases[] = {
        {"the hammer on the 3 of [3, 1, 2] leaves nothing above tier 2 to keep",
         {Leading({3, 1, 2})},
         [this] {
             hud->CleanerItemButtonEvent();
             ASSERT_TRUE(driver->ApplyCleanerItem(board->GetTile(0, 0)));
         },
         {true, true, false, true}},
        {"undo to a one-block snapshot leaves nothing for the hammer",
         {Leading({3}), Leading({3, 1})},
         [this] { hud->UndoItemButtonEvent(); },
         {false, false, false, true}},
        {"the stick raising a 2 to a 3 gives the broom something to keep",
         {Leading({2, 1})},
         [this] {
             hud->TierUpItemButtonEvent();
             ASSERT_TRUE(driver->ApplyTierUpItem(board->GetTile(0, 0)));
         },
         {true, true, true, true}},
        {"the broom leaves a single block",
         {Leading({3, 1, 2})},
         [this] { hud->ClearLowTierItemButtonEvent(); },
         {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("Test");
        StartGame(c.snapshots);
        c.use();
        EXPECT_EQ(ButtonStates(), c.after);
    }
}

TEST_F(HudItemSoundnessTest, APressWhoseRuleFailsChangesNothing) {
    // The button is left enabled, as a stale state would leave it.
    struct Case {
        const char* name;
        Tiers board;
        ItemType item;
    } cases[] = {
        {"the broom with nothing above tier 2", Leading({1, 2, 2}), ItemType::ClearLowTier},
        {"the broom with nothing of tier 1 or 2", Leading({3, 4}), ItemType::ClearLowTier},
        {"the hammer on the last block", Leading({3}), ItemType::Cleaner},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("Test");
        StartGame({c.board});
        for (ItemType type : kItems) hud->SetItemButtonInteractable(type, true);
        const PlayerStatistics before = Record();
        Click(ButtonOf(c.item));
        // A tap on the block as if the hammer's mode had been entered anyway.
        if (c.item == ItemType::Cleaner) {
            EXPECT_FALSE(driver->_isDestroyMode);
            driver->SetOnOffDestroyMode(true);
            EXPECT_FALSE(driver->ApplyCleanerItem(board->GetTile(0, 0)));
        }
        EXPECT_EQ(Read(), c.board);
        EXPECT_EQ(board->GetPrevStateCount(), 1);
        EXPECT_EQ(Record(), before);
    }
}

TEST_F(HudItemSoundnessTest, AnItemPressedWhileASwipeSettlesDoesNothing) {
    for (ItemType item : {ItemType::Undo, ItemType::ClearLowTier}) {
        SCOPED_TRACE(static_cast<int>(item));
        SceneManager::LoadScene("Test");
        const Tiers s0 = Inner({3});
        const Tiers s1 = Inner({3, 1});
        StartGame({s0, s1});
        const PlayerStatistics before = Record();
        DragOnBoard({-80, -80});
        ASSERT_FALSE(driver->_isInputEnable) << "the swipe settles";
        ASSERT_EQ(board->GetPrevStateCount(), 2) << "no spawn yet";
        Click(ButtonOf(item));
        RunFor(PlayBoardController::kSettleSeconds + 0.1);
        // The swipe with its spawn, and nothing else.
        const std::vector<Tiers> snapshots = Snapshots();
        ASSERT_EQ(snapshots.size(), 3u);
        EXPECT_EQ(snapshots[1], s1);
        EXPECT_EQ(Read(), snapshots[2]);
        EXPECT_EQ(Record(), before);
        // Once the board has settled the item acts on it.
        ASSERT_TRUE(driver->_isInputEnable);
        Click(ButtonOf(item));
        if (item == ItemType::Undo) {
            EXPECT_EQ(Read(), s1);
            EXPECT_EQ(Record()._undoItemCount, before._undoItemCount - 1);
        } else {
            EXPECT_EQ(Record()._clearLowTierItemCount, before._clearLowTierItemCount - 1);
        }
    }
}

}  // namespace
}  // namespace tg
