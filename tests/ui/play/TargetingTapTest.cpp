// The hammer and the magic stick: a press and release on a tile, found by a ray through the
// play camera, applies the waiting item to the tile's block.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "engine/platform/Analytics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "model/Constants.h"
#include "model/GameData.h"

namespace tg {
namespace {

using test::Tiers;
using DifficultyState = Enums::DifficultyState;

using test::Index;

// Tier 6 at (1, 1), tier 7 at (2, 2), tier 1 at (3, 0).
Tiers Board() {
    // Zero is an empty tile, so thirteen of the sixteen tiles stay free, and the miss tests rely
    // on (0, 3) being one of them. With the landmark at 8, the 6 may be raised to 7, but raising
    // the 7 would make the landmark, so the stick refuses it.
    Tiers t(16, 0);
    t[Index(1, 1)] = 6;
    t[Index(2, 2)] = 7;
    t[Index(3, 0)] = 1;
    return t;
}

// Each test starts with a running scene on the stored Board(), arms one mode with an Enter helper,
// taps, and then compares the board, the record, the undo history and the analytics.
class TargetingTapTest : public test::PlaySceneFixture {
protected:
    void SetUp() override {
        PlaySceneFixture::SetUp();
        // The record and the stored game must be in place before StartScene, because the scene is
        // started on them.
        Record()._countryFoundTier[0] = 7;  // Egypt at Normal: the landmark is 8
        StoreGame(Board());
        StartScene();
        // Drops whatever was recorded up to here, so Recent() holds just what the tap sends. The
        // cases that expect no event depend on it.
        Analytics::ClearRecent();
    }
    // The mode has two halves, the board's and the driver's, and a tap needs both set up. The
    // driver's half is the _isDestroyMode flag that the tests read back.
    void EnterHammer() {
        board->SetOnCleanerItemBoard();
        driver->SetOnOffDestroyMode(true);
    }
    void EnterStick() {
        board->SetOnPlusItemBoard();
        driver->SetOnOffEvolveMode(true);
    }
    // An event counts only if item_name is its sole parameter, so one with an extra parameter is
    // not found. Other events in the list are skipped, and a repeated one still gives true.
    static bool SentUseItem(const std::string& item) {
        for (const AnalyticsEvent& e : Analytics::Recent())
            if (e.name == "use_item" && e.parameters.size() == 1 &&
                e.parameters[0] == std::make_pair(std::string("item_name"), item))
                return true;
        return false;
    }
    // Compares each lent block with its own original colour, so a highlight left over from the
    // mode shows up. With no blocks lent it is true.
    bool AllUntinted() const {
        for (const BlockController* b : board->GetLendBlockList())
            if (b->GetBlockColor() != b->GetOriginColor()) return false;
        return true;
    }
};

TEST_F(TargetingTapTest, TheHammerTakesTheTappedBlock) {
    EnterHammer();
    TapTile(2, 2);
    Tiers expected = Board();
    expected[Index(2, 2)] = 0;
    EXPECT_EQ(Read(), expected);
    EXPECT_EQ(Record()._cleanerItemCount, 2);
    EXPECT_EQ(Stored()._cleanerItemCount, 2) << "saved at once";
    EXPECT_TRUE(SentUseItem("hammer"));
    // One state for the start and one for the use; a tap that applies nothing leaves the count at
    // 1. The newest entry must equal the board after the hammer, not before it.
    ASSERT_EQ(board->GetPrevStateCount(), 2);
    const auto& last = Prev()._prevRideIndexList.back();
    EXPECT_EQ(Tiers(last.begin(), last.end()), expected);
    EXPECT_FALSE(driver->_isDestroyMode);
    EXPECT_FALSE(driver->_skillModeTouchDown);
    EXPECT_TRUE(driver->_isInputEnable);
    EXPECT_TRUE(AllUntinted());
    ExpectSettled(board);
}

TEST_F(TargetingTapTest, TheHammerMayTakeALandmarkBuiltAtMaster) {
    // Leaves the scene that SetUp started, so the game can start again with a different record,
    // board and difficulty.
    SceneManager::LoadScene("Test");
    Record()._countryFoundTier[0] = 13;
    Tiers tiers(16, 0);
    tiers[Index(0, 0)] = 13;
    tiers[Index(3, 3)] = 2;
    StoreGame(tiers);
    StartScene(Country::Egypt, DifficultyState::Master);
    EnterHammer();
    TapTile(0, 0);
    EXPECT_EQ(board->FindBlockByTier(13), nullptr);
    // The second block is there to show that only the tapped one went.
    EXPECT_EQ(Read()[Index(3, 3)], 2);
}

TEST_F(TargetingTapTest, TheMagicStickRaisesAtOnceAndShowsTheNewBuildingHalfASecondLater) {
    EnterStick();
    TapTile(1, 1);
    const BlockController* block = board->GetTile(1, 1)->GetBlock();
    ASSERT_NE(block, nullptr);
    // The model's tier changes with the tap, while the shown tier lags behind. The record, the
    // saved count and the undo state are therefore checked before any time runs.
    EXPECT_EQ(block->GetTier(), 7);
    EXPECT_EQ(block->GetShownTier(), 6);
    EXPECT_EQ(Record()._magicStickItemCount, 2);
    EXPECT_EQ(Stored()._magicStickItemCount, 2);
    EXPECT_TRUE(SentUseItem("magic_stick"));
    EXPECT_EQ(Record()._countryFoundTier[0], 7) << "the stick finds nothing new";
    ASSERT_EQ(board->GetPrevStateCount(), 2);
    EXPECT_EQ(Prev()._prevRideIndexList.back()[static_cast<std::size_t>(Index(1, 1))], 7);
    EXPECT_FALSE(driver->_isEvolveMode);
    EXPECT_TRUE(AllUntinted());

    // The two waits bracket the half second: at 0.45 s the old building still shows, at 0.55 s the
    // new one does.
    RunFor(0.45);
    EXPECT_EQ(block->GetShownTier(), 6);
    RunFor(0.1);
    EXPECT_EQ(block->GetShownTier(), 7);
    EXPECT_TRUE(driver->_isInputEnable);
    EXPECT_FALSE(driver->_isZoomIn) << "the stick never builds the landmark";
    ExpectSettled(board);
}

TEST_F(TargetingTapTest, TapsThatApplyNothingLeaveTheModeOn) {
    // An empty `prepare` means the case needs no extra set-up. The lambdas use the fixture through
    // `this`, so they act on whichever scene is running when they are called.
    struct Case {
        const char* name;
        bool stick;
        std::function<void()> prepare;
        std::function<void()> tap;
    } cases[] = {
        {"press and release on two tiles",
         false,
         {},
         [this] { PressRelease(TileScreen(1, 1), TileScreen(2, 2)); }},
        {"an empty tile", false, {}, [this] { TapTile(0, 3); }},
        {"released off the board",
         false,
         {},
         [this] { PressRelease(TileScreen(1, 1), Vec2(5, 5)); }},
        {"no hammer left", false, [this] { Record()._cleanerItemCount = 0; },
         [this] { TapTile(1, 1); }},
        {"a panel over the board", false,
         [] {
             // A full-size image on a canvas with sorting order 10 covers the tile, so the press
             // should land on the interface and never reach the board.
             GameObject* canvas = GameObject::CreateUI("PanelCanvas");
             canvas->AddComponent<Canvas>()->SetSortingOrder(10);
             GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
             panel->rectTransform()->FillParent();
             panel->AddComponent<Image>();
         },
         [this] { TapTile(1, 1); }},
        {"a block the stick may not raise", true, {}, [this] { TapTile(2, 2); }},
        {"no stick left", true, [this] { Record()._magicStickItemCount = 0; },
         [this] { TapTile(1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneManager::LoadScene("Test");
        // Repeats SetUp's preparation for every case, since some cases set an item count to 0 and
        // later ones would inherit it.
        Record()._cleanerItemCount = Record()._magicStickItemCount = 3;
        Record()._countryFoundTier[0] = 7;
        StoreGame(Board());
        StartScene();
        Analytics::ClearRecent();
        if (c.prepare) c.prepare();
        // Read after `prepare`, so the cases with no item left compare 0 with 0 and the others 3
        // with 3.
        const int cleaners = Record()._cleanerItemCount, sticks = Record()._magicStickItemCount;
        c.stick ? EnterStick() : EnterHammer();
        c.tap();
        Settle();
        EXPECT_EQ(Read(), Board());
        EXPECT_EQ(board->GetPrevStateCount(), 1);
        EXPECT_EQ(Record()._cleanerItemCount, cleaners);
        EXPECT_EQ(Record()._magicStickItemCount, sticks);
        EXPECT_TRUE(Analytics::Recent().empty());
        // The armed mode must still be on and the other one off, so the player can simply tap
        // again.
        EXPECT_EQ(driver->_isEvolveMode, c.stick);
        EXPECT_EQ(driver->_isDestroyMode, !c.stick);
    }
}

TEST_F(TargetingTapTest, AfterAMissTheNextTapOnABlockApplies) {
    EnterHammer();
    TapTile(0, 3);
    ASSERT_TRUE(driver->_isDestroyMode);
    TapTile(3, 0);
    EXPECT_FALSE(driver->_isDestroyMode);
    EXPECT_EQ(Read()[Index(3, 0)], 0);
    // Two taps but one hammer spent: the miss on the empty tile cost nothing.
    EXPECT_EQ(Record()._cleanerItemCount, 2);
}

}  // namespace
}  // namespace tg
