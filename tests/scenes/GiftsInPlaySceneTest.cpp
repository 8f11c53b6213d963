// The gifts in the real play scene: the dead-end panel's free gift opens the gift panel over
// it and a gift taken there reaches the HUD's counts; the balloon waits parked from the start
// and leaves with a game given up.
#include <gtest/gtest.h>

#include <string>

#include "app/PopupUIController.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "scenes/InGameSceneSetup.h"
#include "ui/panels/GiftUIController.h"
#include "ui/play/AdBalloonController.h"
#include "ui/play/ItemCountUIController.h"
#include "ui/play/NoMoreMoveUIController.h"
#include "ui/play/PlaySceneUIController.h"

namespace tg {
namespace {

// Plays through the loaded play scene by invoking the buttons' click handlers and letting frames
// pass between the steps. Panels are reached through their static instances, which the scene load
// fills, and results are read from the game record, the HUD texts and the recent analytics events.
// The waits matter: a panel or popup is given time to open before its button is invoked.
class GiftsInPlaySceneTest : public test::InGameSceneSetup {
protected:
    // The tutorial flag is set after the base set-up and before the scene loads, so the scene is
    // built with it already in place. Clearing the analytics drops events left from earlier.
    void SetUp() override {
        InGameSceneSetup::SetUp();
        GameData::SetIsTutorialClear(true);
        Analytics::ClearRecent();
        Load();
        Frames(1);
    }
    // A null component counts as not shown, and so does one whose own object is active under an
    // inactive parent.
    static bool Shown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }
};

TEST_F(GiftsInPlaySceneTest, TheDeadEndsFreeGiftIsTakenOverItAndCountedOnTheHud) {
    NoMoreMoveUIController* dead = NoMoreMoveUIController::_instance;
    GiftUIController* gifts = GiftUIController::_instance;
    ASSERT_NE(gifts, nullptr);
    dead->SetOnUI(false);
    RunFor(0.5);
    dead->_adRewardButton->onClick().Invoke();
    Frames(1);
    ASSERT_TRUE(Shown(gifts));
    gifts->_giftButton[0]->onClick().Invoke();
    Frames(1);
    // The gift button alone does not finish the step: the popup's OK is invoked a frame later, and
    // the counts are read after that.
    PopupUIController::_instance->_okButton->onClick().Invoke();
    RunFor(0.3);

    EXPECT_EQ(GameData::GetAdGiftCount(), 1);
    EXPECT_TRUE(Shown(ItemCountUIController::_instance));
    EXPECT_TRUE(Shown(dead)) << "the dead-end panel waits below";
    // Stops the test here when nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(Analytics::Recent().empty());
    const AnalyticsEvent& e = Analytics::Recent().back();
    EXPECT_EQ(e.name, "ad_gift");
    EXPECT_EQ(e.parameters,
              (std::vector<std::pair<std::string, std::string>>{{"show_place", "ingame"}}));
    // The HUD shows the record's stocks, the gift's among them.
    const PlayerStatistics& r = *GameData::_playerStat;
    // The order must match the HUD's count texts, which are compared index by index below.
    const int stocks[] = {r._undoItemCount, r._cleanerItemCount, r._clearLowTierItemCount,
                          r._magicStickItemCount};
    // Checking the sum keeps the test independent of which of the four items the gift raised.
    EXPECT_EQ(stocks[0] + stocks[1] + stocks[2] + stocks[3], 13);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(PlaySceneUIController::_instance->_itemCountText[i]->text(),
                  std::to_string(stocks[i]))
            << i;
}

TEST_F(GiftsInPlaySceneTest, TheBalloonWaitsFromTheStartAndLeavesWithAGameGivenUp) {
    AdBalloonController* balloon = AdBalloonController::_instance;
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->transform()->position().x, AdBalloonController::kParkX);
    // Just over three minutes of game time pass before the flag is read.
    RunFor(181);
    EXPECT_TRUE(balloon->_isEnabled);
    NoMoreMoveUIController::_instance->SetOnUI(false);
    RunFor(0.5);
    NoMoreMoveUIController::_instance->_goToWorldButton->onClick().Invoke();
    Frames(1);
    // The balloon is switched off rather than destroyed, so its pointer and position can still be
    // read.
    EXPECT_FALSE(balloon->gameObject()->activeSelf());
    EXPECT_EQ(balloon->transform()->position().x, AdBalloonController::kParkX);
}

}  // namespace
}  // namespace tg
