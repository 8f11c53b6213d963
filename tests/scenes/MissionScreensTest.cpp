// The missions in the real scenes: the play scene's events advance them (a merge, the start of a
// game, the result panel), completions made in one swipe queue on the toast, and the list's
// buttons pay, throw away and refill through the HUD's and the world screen's own panels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Missions.h"
#include "app/SpriteChangeController.h"
#include "app/TextLocalizationController.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/GameData.h"
#include "scenes/InGameSceneSetup.h"
#include "scenes/WorldScene.h"
#include "ui/panels/MissionItemUIController.h"
#include "ui/panels/MissionToastUIController.h"
#include "ui/panels/MissionUIController.h"
#include "ui/play/InGamePauseUIController.h"
#include "ui/play/ItemCountUIController.h"
#include "ui/play/PlayBoardRig.h"
#include "ui/play/PlaySceneManager.h"
#include "ui/play/PlaySceneUIController.h"
#include "ui/play/ResultUIController.h"
#include "world/WorldMainUIController.h"

namespace tg {
namespace {

using MissionType = Enums::MissionType;
using ItemType = Enums::ItemType;
using DifficultyState = Enums::DifficultyState;
using Setup = test::InGameSceneSetup;

// Tests fill the mission slots with Hold first and load a scene afterwards, so the scene starts
// with those missions in play. Entry, ToastTitle and NoticeCount go through the panels' static
// instances and need a loaded scene; Hold and Progress work on GameData alone.
class MissionScreensTest : public test::InGameSceneSetup {
protected:
    void SetUp() override {
        InGameSceneSetup::SetUp();
        // A player past the first missions; slots the test does not fill wait a day.
        GameData::SetIsFirstMissionClear();
        GameData::SetIsTutorialClear(true);
        for (int i = 0; i < Missions::kSlotCount; ++i) {
            Missions::EmptySlot(i);
            GameData::SetMissionRefreshTime(i, Clock::Now().AddDays(1));
        }
    }

    // Writes a mission straight into a slot, bypassing the game's own choice, with progress back
    // at 0. The slot's refresh time is left as SetUp set it.
    static void Hold(int slot, MissionType type, int param0, int param1, int maxProgress,
                     ItemType reward = ItemType::Undo, int rewardCount = 1) {
        GameData::SetMissionType(slot, type);
        GameData::SetMissionParam(slot, 0, param0);
        GameData::SetMissionParam(slot, 1, param1);
        GameData::SetMissionProgress(slot, 0);
        GameData::SetMaxMissionProgress(slot, maxProgress);
        GameData::SetMissionRewardItemType(slot, reward);
        GameData::SetMissionRewardCount(slot, rewardCount);
    }
    static int Progress(int slot) { return GameData::GetMissionProgress(slot); }
    // Gives the localization id and not the translated text, so the checks do not depend on the
    // language.
    static std::string ToastTitle() {
        return MissionToastUIController::_instance->_missionText->_localizationId;
    }
    // Counts how often the clip has been played on the null audio device, so a second toast takes
    // the count from 1 to 2.
    static int Sounds(const std::string& clip) {
        return static_cast<int>(AudioDevice::Null()->PlayedClip(clip).size());
    }
    // Presses and releases at the button's centre on screen, with a frame after each, so the click
    // takes the real input path and fails if something else covers the button. A failed ASSERT
    // here leaves only this helper; the calling test goes on.
    void Click(const Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name();
        const Vec2 centre = button->gameObject()->rectTransform()->ScreenBounds().center();
        Input::FeedPointerDown(centre);
        Frames(1);
        Input::FeedPointerUp(centre);
        Frames(1);
    }
    static MissionItemUIController* Entry(int slot) {
        return MissionUIController::_instance->_missionItem[static_cast<std::size_t>(slot)];
    }
    static std::string NoticeCount() {
        return PlaySceneUIController::_instance->_notiCountText->text();
    }
};

TEST_F(MissionScreensTest, TwoCompletionsInOneSwipeQueueOnTheToast) {
    Hold(0, MissionType::PlayOneTime, 1, 0, 1);  // another country: stays
    Hold(1, MissionType::TierInCountry, 0, 3, 1);
    Hold(2, MissionType::ConstructTier, 3, 0, 1);
    // A square of four tier-2 blocks: a swipe either way raises two blocks to tier 3.
    const Setup::Tiers stored = {2, 2, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // With index i * 4 + j the blocks stand on (0,0), (0,1), (1,0) and (1,1). Left lowers i, so
    // (1,0) merges into (0,0) and (1,1) into (0,1), which gives two tier-3 blocks.
    Setup::Load(Country::Egypt, DifficultyState::Normal, &stored);
    Frames(1);
    MissionToastUIController* toast = MissionToastUIController::_instance;
    ASSERT_NE(toast, nullptr);
    PlaySceneManager::_instance->ProcessSwipe(Direction::Left);

    // The first completion shows at once; the second waits in the queue.
    double start = -1;
    // The merge takes some frames before it reports, so this steps one frame at a time and stops
    // at the first one with the toast active. The limit of 60 keeps a missing toast from looping
    // forever; start then stays at -1 and the assertion below fails.
    for (int f = 0; f < 60 && start < 0; ++f) {
        Frames(1);
        if (toast->_isAction) start = Time::time();
    }
    ASSERT_GE(start, 0) << "no completion shown";
    // Both blocks count; only the step that reaches the maximum plays the toast.
    EXPECT_EQ(Progress(1), 2);
    // Progress is not capped at the maximum: two blocks give 2 although the maximum is 1.
    EXPECT_EQ(Progress(2), 2);
    EXPECT_EQ(Progress(0), 0);
    // Slots queue in slot order, and the one being shown stays at the front until its toast has
    // finished.
    EXPECT_EQ(toast->_actionList, (std::vector<int>{1, 2}));
    EXPECT_EQ(ToastTitle(), "Mission_Title00");
    EXPECT_EQ(Sounds("mission_clear"), 1);
    EXPECT_EQ(NoticeCount(), "") << "the badge shows a mission is ready";

    // The gift flies to the HUD's mission button and bursts there.
    RunFor(1.45);
    EXPECT_FALSE(toast->_giftIconObj->activeSelf());
    // Both centres are taken as canvas bounds, so the distance below is in the same units whatever
    // the screen size.
    const Vec2 burst = toast->_giftEffect->gameObject()->rectTransform()->CanvasBounds().center();
    const Vec2 button = PlaySceneUIController::_instance->_missionButton->gameObject()
                            ->rectTransform()
                            ->CanvasBounds()
                            .center();
    EXPECT_LT(glm::length(burst - button), 1.0f) << burst.x << "," << burst.y;
    // Now about 2.3 s after the start: the first entry is gone, but the title still belongs to it
    // because the second toast has not begun. The next 0.2 s crosses the 2.4 s mark.
    RunFor(0.85);
    EXPECT_EQ(toast->_actionList, (std::vector<int>{2})) << "the first has slid out";
    EXPECT_EQ(ToastTitle(), "Mission_Title00");
    RunFor(0.2);
    EXPECT_EQ(ToastTitle(), "Mission_Title03") << "the second starts 2.4 s after the first";
    EXPECT_EQ(Sounds("mission_clear"), 2);
    // About 4.5 s in total, some 2.1 s into the second toast, by which time it has left the queue
    // as well.
    RunFor(2.0);
    EXPECT_FALSE(toast->_isAction);
    EXPECT_TRUE(toast->_actionList.empty());
}

// The list open over a game has the keys: the arrows under it swipe nothing.
TEST_F(MissionScreensTest, TheArrowKeysLeaveTheBoardAloneUnderTheList) {
    const InGameScene::Parts parts = Setup::Load();
    RunFor(1.0);
    Click(PlaySceneUIController::_instance->_missionButton);
    // Lets the list finish opening before the keys are pressed.
    RunFor(0.5);
    ASSERT_TRUE(MissionUIController::_instance->gameObject()->activeSelf());
    const Setup::Tiers before = Setup::Read(parts);
    // Three different directions are tried, so a board that happens to be stuck one way cannot
    // hide a swipe. Each key gets half a second, time for a move to show in the tiles.
    for (KeyCode key : {KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::LeftArrow}) {
        Input::FeedKey(key, true);
        Frames(1);
        Input::FeedKey(key, false);
        RunFor(0.5);
    }
    EXPECT_EQ(Setup::Read(parts), before);
}

TEST_F(MissionScreensTest, TheSceneStartAndTheResultPanelAdvanceTheirMissions) {
    Hold(0, MissionType::PlayInCountry, 1, static_cast<int>(DifficultyState::Expert), 3);
    Hold(1, MissionType::PlayOneTime, 1, 0, 3);
    // Set before Load, which keeps an existing record and changes only its selected country and
    // difficulty.
    Record()._countryDifficulty = {DifficultyState::AllClear, DifficultyState::Expert,
                                   DifficultyState::None};
    Setup::Load(Country::USA, DifficultyState::Expert);
    Frames(1);
    EXPECT_EQ(Progress(0), 0) << "reported 0.1 s after the driver starts";
    RunFor(0.2);
    EXPECT_EQ(Progress(0), 1);
    EXPECT_EQ(Progress(1), 0);

    // A restart from the pause panel rebuilds the board in place: no new start.
    InGamePauseUIController::_instance->RestartGame();
    // Well past the 0.1 s delay of the start report, so a second report would have raised the
    // count to 2 by now.
    RunFor(0.5);
    EXPECT_EQ(Progress(0), 1);

    // The two missions listen to different events: the result panel advances slot 1 and leaves
    // slot 0 at 1, as the last check confirms.
    ResultUIController::_instance->SetOnUI();
    EXPECT_EQ(Progress(1), 1);
    ResultUIController::_instance->SetOnClearUI(false);
    EXPECT_EQ(Progress(1), 2) << "the cleared form counts too";
    EXPECT_EQ(Progress(0), 1);
}

TEST_F(MissionScreensTest, TakingARewardPaysItThroughTheItemsPanelAndStartsTheWait) {
    Hold(0, MissionType::Share, 0, 0, 1, ItemType::ClearLowTier, 2);
    // Progress equals the maximum of 1, so the mission is complete when the scene loads and its
    // reward can be taken.
    GameData::SetMissionProgress(0, 1);
    Hold(2, MissionType::ConstructTier, 4, 0, 5);
    Setup::Load();
    Frames(1);
    // Read after Load, which may create a fresh record, so the later sums start from the count the
    // scene really has.
    const int before = Record()._clearLowTierItemCount;
    PlaySceneUIController* hud = PlaySceneUIController::_instance;
    Click(hud->_missionButton);
    ASSERT_TRUE(MissionUIController::_instance->gameObject()->activeSelf());
    RunFor(0.3);
    MissionItemUIController* entry = Entry(0);
    EXPECT_EQ(entry->_clearCheckImage->_spriteIndex, 0);
    EXPECT_FALSE(entry->_missionObj->activeSelf());
    EXPECT_EQ(entry->_rewardIconImage->_spriteIndex, static_cast<int>(ItemType::ClearLowTier));
    EXPECT_EQ(entry->_rewardCountText->text(), "x 2");
    EXPECT_FALSE(entry->_removeMissionButton->gameObject()->activeSelf());

    Click(entry->_collectRewardButton);
    EXPECT_EQ(Record()._clearLowTierItemCount, before + 2);
    // Record is the state in memory and Stored the saved copy; comparing both catches a reward
    // that is paid but not written out.
    EXPECT_EQ(Stored()._clearLowTierItemCount, before + 2) << "saved at once";
    EXPECT_EQ(Sounds("mission_getitem"), 1);
    ItemCountUIController* items = ItemCountUIController::_instance;
    ASSERT_TRUE(items->gameObject()->activeSelf());
    const auto shown = items->_itemObj[static_cast<std::size_t>(ItemType::ClearLowTier)];
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(
        shown->transform()->Find("CountBgImage/Text")->gameObject()->GetComponent<Text>()->text(),
        "+2");
    EXPECT_EQ(hud->_itemCountText[static_cast<std::size_t>(ItemType::ClearLowTier)]->text(),
              std::to_string(before + 2));
    // Slot 0 has just been emptied and slot 1 was never filled, which leaves only the
    // ConstructTier mission in slot 2.
    EXPECT_EQ(NoticeCount(), "1") << "one mission left in play";

    // The slot waits twelve hours, counted down on the entry.
    EXPECT_EQ(GameData::GetMissionType(0), MissionType::None);
    EXPECT_TRUE(entry->_remainTimeObj->activeSelf());
    EXPECT_TRUE(entry->_refillObj->activeSelf());
    EXPECT_EQ(entry->_remainTimeText->text(), "12:00:00");
    // The countdown follows the simulated time that RunFor advances, so one second takes exactly
    // one off the shown time.
    RunFor(1.0);
    EXPECT_EQ(entry->_remainTimeText->text(), "11:59:59");

    // Nothing more to take from the emptied slot.
    entry->CollectRewardButtonEvent();
    EXPECT_EQ(Record()._clearLowTierItemCount, before + 2);
}

TEST_F(MissionScreensTest, ThrowingAwayAndRefillingRedrawTheEntryAtOnce) {
    Hold(0, MissionType::Share, 0, 0, 1);
    Hold(1, MissionType::Adballoon, 0, 0, 3);
    Hold(2, MissionType::ConstructTier, 4, 0, 5);
    Setup::Load();
    Frames(1);
    // A copy by value, so the whole record can be compared after the mission is thrown away, not
    // just one item count.
    const PlayerStatistics before = Record();
    MissionUIController::_instance->SetOnUI();
    Frames(1);
    EXPECT_EQ(NoticeCount(), "3");
    MissionItemUIController* entry = Entry(1);
    EXPECT_TRUE(entry->_missionObj->activeSelf());
    EXPECT_EQ(entry->_progressText->text(), "0/3");
    EXPECT_EQ(entry->_missionContentsText->text(), "Catch the gift balloon 3 times");

    Click(entry->_removeMissionButton);
    EXPECT_EQ(Record(), before) << "no items for a mission thrown away";
    EXPECT_EQ(GameData::GetMissionType(1), MissionType::None);
    EXPECT_EQ(entry->_remainTimeText->text(), "12:00:00");
    EXPECT_FALSE(entry->_removeMissionButton->gameObject()->activeSelf());
    EXPECT_EQ(NoticeCount(), "2");

    // The refill may choose among several kinds, so the checks only rule out the two still held in
    // slots 0 and 2. The kind just thrown away may come back.
    Click(entry->_refillButton);
    const MissionType kind = GameData::GetMissionType(1);
    EXPECT_NE(kind, MissionType::None);
    EXPECT_NE(kind, MissionType::Share);
    EXPECT_NE(kind, MissionType::ConstructTier);
    EXPECT_TRUE(entry->_missionObj->activeSelf());
    EXPECT_EQ(entry->_progressText->text(),
              "0/" + std::to_string(GameData::GetMaxMissionProgress(1)));
    // The title id ends in the kind's number after a fixed 0, so ConstructTier, number 3, gives
    // Mission_Title03. This form holds for one-digit kinds only.
    EXPECT_EQ(entry->_missionNameText->_localizationId,
              "Mission_Title0" + std::to_string(static_cast<int>(kind)));
    EXPECT_EQ(NoticeCount(), "3");
}

TEST_F(MissionScreensTest, TheWorldScreensButtonOpensTheListAndARefillShowsInIt) {
    GameData::SetLogInType(Enums::LogInType::Guest);  // no login screen over the map
    Hold(0, MissionType::Share, 0, 0, 1);
    // Replaces the one-day wait from SetUp with one second, so this slot alone comes due during
    // the test.
    GameData::SetMissionRefreshTime(1, Clock::Now().AddSeconds(1));
    const WorldScene::Parts parts = WorldScene::Build();
    Frames(1);
    parts.main->_missionButton->onClick().Invoke();
    Frames(1);
    ASSERT_TRUE(MissionUIController::_instance->gameObject()->activeSelf());
    EXPECT_TRUE(Entry(1)->_remainTimeObj->activeSelf());
    // Runs beyond the one-second wait with time to spare for the check that fills the slot. The
    // badge then counts slots 0 and 1, while slot 2 still waits its day.
    RunFor(2.1);
    EXPECT_NE(GameData::GetMissionType(1), MissionType::None);
    EXPECT_TRUE(Entry(1)->_missionObj->activeSelf()) << "the refresh check redraws the entry";
    EXPECT_EQ(parts.main->_notiCountText->text(), "2");

    // Either info button shows the explanation, and hides it again; the back key closes.
    MissionUIController* list = MissionUIController::_instance;
    Click(list->_infoButton);
    EXPECT_TRUE(list->_missionInfoObj->activeSelf());
    Click(list->_missionInfoButton);
    EXPECT_FALSE(list->_missionInfoObj->activeSelf());
    // The key is held for one frame and released, then half a second passes for the list to close
    // before its state is read.
    Input::FeedKey(KeyCode::Escape, true);
    Frames(1);
    Input::FeedKey(KeyCode::Escape, false);
    RunFor(0.5);
    EXPECT_FALSE(list->gameObject()->activeSelf());
}

}  // namespace
}  // namespace tg
