// The items-received panel and the share flash.
#include <gtest/gtest.h>

#include <vector>

#include "HudFixture.h"
#include "app/AndroidBackButtonManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

using ItemType = Enums::ItemType;

// The expected look of one display: its anchored x within the row and the exact count label, plus
// sign included.
struct ShownItem {
    ItemType item;
    float x;
    const char* text;
};

// Rewards are listed in the order they are handed to the panel. A display missing from `shown` is
// expected to be inactive. The name becomes the test's suffix, so it must be unique and hold no
// spaces or punctuation.
struct RowCase {
    const char* name;
    std::vector<RewardItem> rewards;
    std::vector<ShownItem> shown;
};

class HudItemsReceivedTest : public test::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        StartScene();
    }
    // The enum value is the index into `_itemObj`, so only the four real item types may be passed
    // here.
    GameObject* Display(ItemType item) const {
        return itemCount->_itemObj[static_cast<std::size_t>(item)];
    }
    // A missing label yields a text that matches no expected count, so the comparison fails with a
    // readable message instead of following a null transform.
    std::string CountText(ItemType item) const {
        const Transform* t = Display(item)->transform()->Find("CountBgImage/Text");
        return t ? t->gameObject()->GetComponent<Text>()->text() : "(no label)";
    }
    float RowY() const { return Display(ItemType::Undo)->rectTransform()->anchoredPosition().y; }
    // Being active is not enough: the panel must also stand at its parent's origin.
    bool Open() const {
        return itemCount->gameObject()->activeSelf() &&
               itemCount->transform()->localPosition() == Vec3(0.0f);
    }
};

class HudRowTest : public HudItemsReceivedTest, public ::testing::WithParamInterface<RowCase> {};

// Places are 160 units apart and centred on zero, so place i of n lies at (i - (n - 1) / 2) * 160.
// Three rewards give -160, 0 and 160; four give -240, -80, 80 and 240.
TEST_P(HudRowTest, RewardsFormOneCentredRow) {
    const RowCase& c = GetParam();
    // Read before the panel opens, so a row that shifted vertically while being laid out would
    // fail the comparison below.
    const float y = RowY();
    itemCount->SetOnUI(c.rewards);
    EXPECT_TRUE(Open());
    // One sound for the opening, however many rewards it shows.
    EXPECT_EQ(Sounds("UI_popup"), 1);
    std::vector<bool> expected(4, false);
    for (const ShownItem& s : c.shown) {
        expected[static_cast<std::size_t>(s.item)] = true;
        GameObject* d = Display(s.item);
        ASSERT_TRUE(d->activeSelf());
        EXPECT_EQ(d->rectTransform()->anchoredPosition(), Vec2(s.x, y));
        EXPECT_EQ(CountText(s.item), s.text);
        auto* effect =
            d->transform()->Find("ItemGetEffect")->gameObject()->GetComponent<ParticleSystem>();
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->isPlaying());
    }
    // Goes over all four displays and not just the shown ones, which catches a display that is
    // active without a reward.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Display(static_cast<ItemType>(i))->activeSelf(),
                  expected[static_cast<std::size_t>(i)])
            << "display " << i;
}

// In the last case two rewards make the places -80 and 80, but both use the single Cleaner
// display. The second write wins, leaving it at 80 with "+4"; the counts are not added up to "+5".
INSTANTIATE_TEST_SUITE_P(
    Rows, HudRowTest,
    ::testing::Values(
        RowCase{"OneRewardInTheMiddle", {{ItemType::TierUp, 2}}, {{ItemType::TierUp, 0, "+2"}}},
        RowCase{"ThreeRewards",
                {{ItemType::Undo, 1}, {ItemType::ClearLowTier, 3}, {ItemType::Cleaner, 10}},
                {{ItemType::Undo, -160, "+1"},
                 {ItemType::ClearLowTier, 0, "+3"},
                 {ItemType::Cleaner, 160, "+10"}}},
        RowCase{"FourRewards",
                {{ItemType::TierUp, 1},
                 {ItemType::ClearLowTier, 1},
                 {ItemType::Cleaner, 1},
                 {ItemType::Undo, 1}},
                {{ItemType::TierUp, -240, "+1"},
                 {ItemType::ClearLowTier, -80, "+1"},
                 {ItemType::Cleaner, 80, "+1"},
                 {ItemType::Undo, 240, "+1"}}},
        RowCase{"SameTypeTwiceEndsAtTheSecondPlace",
                {{ItemType::Cleaner, 1}, {ItemType::Cleaner, 4}},
                {{ItemType::Cleaner, 80, "+4"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HudItemsReceivedTest, StartsHiddenAndEachOpeningShowsOnlyItsOwnRewards) {
    EXPECT_FALSE(itemCount->gameObject()->activeSelf());
    itemCount->SetOnUI({{ItemType::Undo, 1}, {ItemType::Cleaner, 1}, {ItemType::TierUp, 1}});
    itemCount->CloseUI();
    // Gives the closing time to finish, so the second opening starts from a hidden panel.
    RunFor(0.3);
    itemCount->SetOnUI({{ItemType::ClearLowTier, 5}});
    EXPECT_FALSE(Display(ItemType::Undo)->activeSelf());
    EXPECT_FALSE(Display(ItemType::Cleaner)->activeSelf());
    EXPECT_FALSE(Display(ItemType::TierUp)->activeSelf());
    // A lone reward sits at 0, so no place is still counted for the three rewards of the first
    // opening.
    EXPECT_EQ(Display(ItemType::ClearLowTier)->rectTransform()->anchoredPosition().x, 0.0f);
    EXPECT_EQ(CountText(ItemType::ClearLowTier), "+5");
}

TEST_F(HudItemsReceivedTest, BackKeyClosesThePanelAndLeavesTheHudHandler) {
    auto* back = AndroidBackButtonManager::GetSharedInstance();
    itemCount->SetOnUI({{ItemType::Undo, 1}});
    // The HUD's own handler and the one the open panel has added.
    ASSERT_EQ(back->handlers().size(), 2u);
    PressKey(KeyCode::Escape);
    RunFor(0.3);
    EXPECT_FALSE(itemCount->gameObject()->activeSelf());
    ASSERT_EQ(back->handlers().size(), 1u);
    // The count alone would not tell which handler was removed, so the survivor is compared with
    // the HUD's binding.
    EXPECT_EQ(back->handlers()[0], BoundAction::Bind<&PlaySceneUIController::BackButtonEvent>(hud));
    // Closing by the back key is silent, while the close button below plays its click once.
    EXPECT_EQ(Sounds("UI_button"), 0);
}

TEST_F(HudItemsReceivedTest, CloseButtonClicksAndCloses) {
    auto* back = AndroidBackButtonManager::GetSharedInstance();
    itemCount->SetOnUI({{ItemType::Undo, 1}});
    RunFor(0.3);  // the appear clip has settled
    Click(itemCount->_closeButton);
    EXPECT_EQ(Sounds("UI_button"), 1);
    RunFor(0.3);
    EXPECT_FALSE(itemCount->gameObject()->activeSelf());
    EXPECT_EQ(back->handlers().size(), 1u);
}

TEST_F(HudItemsReceivedTest, ARewardOfNoKnownItemIsLoggedAndLeftOut) {
    // Errors are compared with this starting count, so whatever was logged while the scene started
    // does not matter.
    const int errors = Debug::ErrorCount();
    // The value 7 lies outside the four items. Two rewards make the places -80 and 80, and Undo,
    // being second, must land on 80.
    itemCount->SetOnUI({{static_cast<ItemType>(7), 1}, {ItemType::Undo, 2}});
    EXPECT_EQ(Debug::ErrorCount(), errors + 1);
    EXPECT_TRUE(Display(ItemType::Undo)->activeSelf());
    // The bad reward keeps its place in the row.
    EXPECT_EQ(Display(ItemType::Undo)->rectTransform()->anchoredPosition().x, 80.0f);
}

TEST_F(HudItemsReceivedTest, SparkleIsDrawnOnTheCanvasAndNotByTheCameras) {
    itemCount->SetOnUI({{ItemType::Undo, 1}});
    auto* effect = Display(ItemType::Undo)
                       ->transform()
                       ->Find("ItemGetEffect")
                       ->gameObject()
                       ->GetComponent<ParticleSystem>();
    // The system needs a few frames to emit before its particles can be counted.
    Frames(3);
    EXPECT_GT(effect->particleCount(), 0);
    // A disabled system is skipped by every camera.
    EXPECT_FALSE(effect->enabled());
    // Long enough for the burst to end and its last particles to die; a looping effect would still
    // be playing here.
    RunFor(1.5);
    EXPECT_EQ(effect->particleCount(), 0);
    EXPECT_FALSE(effect->isPlaying());
}

TEST_F(HudItemsReceivedTest, FlashStartsHiddenFlashesAndHidesAgain) {
    const Image* white = flash->_flashImage;
    ASSERT_NE(white, nullptr);
    EXPECT_FALSE(flash->gameObject()->activeSelf());
    EXPECT_EQ(flash->transform()->localPosition(), FlashUIController::kHiddenPosition);
    EXPECT_EQ(white->color().a, 0.0f);

    flash->SetOnUI();
    EXPECT_TRUE(flash->gameObject()->activeSelf());
    EXPECT_EQ(flash->transform()->localPosition(), Vec3(0.0f));
    // The flash is advanced by the frame update, so its alpha is read only after a frame has run.
    Frames(1);
    EXPECT_EQ(white->color().a, 1.0f);
    RunFor(0.3);
    // Strictly between the ends, which tells a gradual fade from one that holds full white and
    // then switches off.
    EXPECT_GT(white->color().a, 0.0f);
    EXPECT_LT(white->color().a, 1.0f);
    RunFor(0.4);
    EXPECT_FALSE(flash->gameObject()->activeSelf());
    EXPECT_EQ(flash->transform()->localPosition(), FlashUIController::kHiddenPosition);
    EXPECT_EQ(white->color().a, 0.0f);
}

// A lone flash is gone after about 0.7 seconds. The second starts at 0.4, so the check that the
// flash is still active comes at about 0.75, when the first would have ended. Another 0.3 seconds
// puts the second at about 0.65 of its own time, and it must be hidden.
TEST_F(HudItemsReceivedTest, SecondFlashDuringTheFirstStartsAgainAtFullStrength) {
    flash->SetOnUI();
    RunFor(0.4);
    flash->SetOnUI();
    Frames(1);
    EXPECT_EQ(flash->_flashImage->color().a, 1.0f);
    RunFor(0.35);
    EXPECT_TRUE(flash->gameObject()->activeSelf());
    RunFor(0.3);
    EXPECT_FALSE(flash->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tg
