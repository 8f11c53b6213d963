// The HUD's other controls: the mission badge, the time-of-day switch and the testing keys.
#include <gtest/gtest.h>

#include <array>

#include "HudFixture.h"
#include "app/SpriteChangeController.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

using MissionType = Enums::MissionType;
using test::Tiers;

// Progress and maximum are written to GameData just as they stand here. The cases below take a
// slot as complete once progress reaches or passes the maximum, so 7 of 5 counts, but only if the
// type is not None.
struct Slot {
    MissionType type;
    int progress;
    int max;
};

// When shown is false the test stops after the visibility check, so sprite and count of such a
// case are fillers that are never compared.
struct BadgeCase {
    const char* name;
    std::array<Slot, 3> slots;
    bool shown;
    int sprite;
    const char* count;
};

constexpr Slot kEmpty{MissionType::None, 0, 0};

// The first missions dealt and every empty slot still waiting, so the application manager's
// refresh check leaves the slots as the test set them.
void HoldSlotsAsSet() {
    GameData::SetIsFirstMissionClear();
    for (int i = 0; i < 3; ++i) GameData::SetMissionRefreshTime(i, Clock::Now().AddDays(1));
}

class HudBadgeTest : public test::HudFixture, public ::testing::WithParamInterface<BadgeCase> {};
class HudControlsTest : public test::HudFixture {};

// The slots are written before StartScene, so the HUD has to read them while it starts. Nothing
// here calls SetMissionNotiUIState, which leaves the refresh on request to the next test.
TEST_P(HudBadgeTest, BadgeCountsSlotsInUseAndMarksACompleteOne) {
    const BadgeCase& c = GetParam();
    HoldSlotsAsSet();
    for (int i = 0; i < 3; ++i) {
        const Slot& s = c.slots[static_cast<std::size_t>(i)];
        GameData::SetMissionType(i, s.type);
        GameData::SetMissionProgress(i, s.progress);
        GameData::SetMaxMissionProgress(i, s.max);
    }
    StartScene();
    const Transform* notice = hud->_missionButton->transform()->Find("Notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->gameObject()->activeSelf(), c.shown);
    if (!c.shown) return;
    EXPECT_EQ(hud->_notiImage->_spriteIndex, c.sprite);
    EXPECT_EQ(hud->_notiCountText->text(), c.count);
    // Each sprite at its own size.
    const auto* image = notice->gameObject()->GetComponent<Image>();
    // The expected size comes from the sprite the image holds at this moment, so the same check
    // fits sprite 0 and sprite 1.
    EXPECT_EQ(notice->gameObject()->rectTransform()->sizeDelta(), image->sprite()->size);
}

// With 1 of 3, an empty slot and 0 of 10, two slots are in use and the text is "2". One complete
// slot among three is enough to switch to sprite 1 and empty the text, whatever the other two
// hold.
INSTANTIATE_TEST_SUITE_P(
    Slots, HudBadgeTest,
    ::testing::Values(
        BadgeCase{"NoSlotInUseHidesTheBadge", {kEmpty, kEmpty, kEmpty}, false, 0, ""},
        BadgeCase{"TwoInUseNoneComplete",
                  {Slot{MissionType::PlayInCountry, 1, 3}, kEmpty,
                   Slot{MissionType::ConstructTier, 0, 10}},
                  true,
                  0,
                  "2"},
        BadgeCase{"OneCompleteShowsTheTick",
                  {Slot{MissionType::PlayInCountry, 1, 3}, Slot{MissionType::Share, 1, 1},
                   Slot{MissionType::ConstructTier, 0, 10}},
                  true,
                  1,
                  ""},
        BadgeCase{"ProgressBeyondTheMaximumIsComplete",
                  {Slot{MissionType::Adballoon, 7, 5}, kEmpty, kEmpty},
                  true,
                  1,
                  ""},
        BadgeCase{"AnEmptySlotIsNeverComplete",
                  {Slot{MissionType::None, 5, 5}, Slot{MissionType::TierInCountry, 0, 1}, kEmpty},
                  true,
                  0,
                  "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each change is followed by a direct refresh with no frame in between, so the new look must come
// from that call. Slot 1 goes from 0 of 2 (text "1") to 2 of 2 (sprite 1, no text), and then to
// type None, which hides the badge.
TEST_F(HudControlsTest, BadgeFollowsTheSlotsWhenAskedAgain) {
    HoldSlotsAsSet();
    StartScene();
    const Transform* notice = hud->_missionButton->transform()->Find("Notice");
    EXPECT_FALSE(notice->gameObject()->activeSelf());
    GameData::SetMissionType(1, MissionType::PlayOneTime);
    GameData::SetMaxMissionProgress(1, 2);
    hud->SetMissionNotiUIState();
    EXPECT_TRUE(notice->gameObject()->activeSelf());
    EXPECT_EQ(hud->_notiCountText->text(), "1");
    GameData::SetMissionProgress(1, 2);
    hud->SetMissionNotiUIState();
    EXPECT_EQ(hud->_notiImage->_spriteIndex, 1);
    EXPECT_EQ(hud->_notiCountText->text(), "");
    GameData::SetMissionType(1, MissionType::None);
    hud->SetMissionNotiUIState();
    EXPECT_FALSE(notice->gameObject()->activeSelf());
}

TEST_F(HudControlsTest, TimeSwitchShowsTheSliderWhileManualTimeIsOn) {
    StartScene();
    // The day runs by itself at the start.
    EXPECT_FALSE(hud->IsManualTime());
    EXPECT_FALSE(hud->_timeSlider->gameObject()->activeSelf());
    Click(hud->_timeCheckButton);
    EXPECT_TRUE(hud->IsManualTime());
    EXPECT_TRUE(hud->_timeSlider->gameObject()->activeSelf());
    // The slider answers the pointer across its length.
    const auto bounds = hud->_timeSlider->gameObject()->rectTransform()->ScreenBounds();
    // The press lands at nine tenths of the width, while the check below asks only for more than
    // 0.8. The gap means the value need not map exactly onto the rectangle's edges.
    const Vec2 nearRight{bounds.x + bounds.width * 0.9f, bounds.center().y};
    // Press and release each get a frame of their own, so the event system handles them as two
    // separate steps.
    Input::FeedPointerDown(nearRight);
    Frames(1);
    Input::FeedPointerUp(nearRight);
    Frames(1);
    EXPECT_GT(hud->_timeSlider->value(), 0.8f);
    Click(hud->_timeCheckButton);
    EXPECT_FALSE(hud->IsManualTime());
    EXPECT_FALSE(hud->_timeSlider->gameObject()->activeSelf());
    // Two clicks on the switch make two sounds. The press on the slider in between must not add a
    // third.
    EXPECT_EQ(Sounds("UI_button"), 2);
}

TEST_F(HudControlsTest, KeyZPutsTheLandmarkOnTheBoardOnlyAsATestingKey) {
    for (const bool testingKeys : {false, true}) {
        SCOPED_TRACE(testingKeys ? "testing keys" : "player keys");
        PlaySceneManager::_testingKeys = testingKeys;
        // Two blocks, tier 1 at index 0 and tier 2 at index 5, leave fourteen cells free for the
        // landmark.
        const Tiers tiers = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        StoreGame(tiers);
        StartScene(Country::USA, DifficultyState::Expert);
        // Counted after the scene has started, so whatever the resumed game already holds is not
        // taken for the key's work.
        const int snapshots = board->GetPrevStateCount();
        PressKey(KeyCode::Z);
        if (testingKeys) {
            ASSERT_NE(board->FindBlockByTier(12), nullptr);
            // The two stored blocks and the landmark make three, so nothing was merged or
            // replaced. The placement also adds one snapshot, as a move would.
            EXPECT_EQ(board->GetLendBlockList().size(), 3u);
            EXPECT_EQ(board->GetPrevStateCount(), snapshots + 1);
        } else {
            EXPECT_EQ(Read(), tiers);
            EXPECT_EQ(board->GetPrevStateCount(), snapshots);
        }
        // Both passes share one test body, so the fixture is taken down and set up by hand to give
        // the second pass a fresh state. The SetUp after the last pass leaves something for the
        // framework's own TearDown to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(HudControlsTest, KeyXLeavesTheBoardAlone) {
    // The testing keys are switched on, so an unchanged board cannot be put down to their being
    // off.
    PlaySceneManager::_testingKeys = true;
    const Tiers tiers = {1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    StoreGame(tiers);
    StartScene();
    PressKey(KeyCode::X);
    EXPECT_EQ(Read(), tiers);
}

TEST_F(HudControlsTest, KeyZOnAFullBoardChangesNothing) {
    PlaySceneManager::_testingKeys = true;
    Tiers full(16);
    // Index modulo 4 is the column and index divided by 4 the row, which gives rows of 1 2 1 2 and
    // 2 3 2 3 in turn. Index 5, for example, is 1 + 1 + 1 = 3. No cell is zero, so there is no
    // room for a block, and side-by-side cells differ by one.
    for (int k = 0; k < 16; ++k) full[static_cast<std::size_t>(k)] = 1 + k % 2 + (k / 4) % 2;
    StoreGame(full);
    StartScene();
    PressKey(KeyCode::Z);
    EXPECT_EQ(Read(), full);
    // The highest tier laid out is 3, so a tier 8 block could only have come from the key.
    EXPECT_EQ(board->FindBlockByTier(8), nullptr);
}

}  // namespace
}  // namespace tg
