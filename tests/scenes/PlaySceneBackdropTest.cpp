// The play scene's backdrop headless: the selected country's island alone, the night lights
// switched by the local hour at the start, the HUD's time of day reaching the clip, and the
// fireworks of a win.
#include <gtest/gtest.h>

#include "board/BlockController.h"
#include "board/PlayBoardController.h"
#include "engine/core/Clock.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationState.h"
#include "engine/render/ParticleSystem.h"
#include "model/GameData.h"
#include "scenes/InGameSceneSetup.h"
#include "support/EngineFixture.h"
#include "ui/play/PlayBackdrop.h"
#include "ui/play/PlaySceneUIController.h"
#include "world/BackgroundManager.h"

namespace tg {
namespace {

using Setup = test::InGameSceneSetup;

// Checks the backdrop through the real scene and its singletons instead of through mocks.
// StartAt() fixes the clock, loads the board and runs one frame, so a test starts with the hour
// already applied to the blocks and the day-night clip. The tests then act through
// BackgroundManager, PlayBackdrop::_current or the HUD and read the result back from the same
// clip, blocks and firework object. The clock has to be set before the load or before Start(),
// since the backdrop takes the hour there.
class PlaySceneBackdropTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Setup::ResetRecord();
    }
    static void SetHour(int hour) { Clock::Set(DateTime::FromParts(2026, 12, 22, hour, 0, 0)); }
    // The scene at `hour`, after its first frame (the board deals its blocks, dark, before
    // the backdrop starts).
    void StartAt(int hour, Country country = Country::Egypt) {
        SetHour(hour);
        // Sixteen entries with three non-zero. The tests need blocks on the board, because with
        // none LitBuildings() and Blocks() would both be 0 and agree whatever the lights did.
        const Setup::Tiers tiers = {1, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        parts = Setup::Load(country, Enums::DifficultyState::Normal, &tiers);
        Frames(1);
    }
    static void SetAllLights(bool isOn) {
        for (BlockController* block : PlayBoardController::_instance->GetBlockList())
            block->SetOnOffLightObject(isOn);
    }
    static int Blocks() {
        return static_cast<int>(PlayBoardController::_instance->GetBlockList().size());
    }
    // How many blocks have their night lights on.
    static int LitBuildings() {
        int lit = 0;
        // Each lit block adds 1 and each dark one 0, so a result equal to Blocks() means that all
        // are lit.
        for (BlockController* block : PlayBoardController::_instance->GetBlockList())
            lit += block->GetIsLightOn();
        return lit;
    }
    InGameScene::Parts parts;
};

TEST_F(PlaySceneBackdropTest, TheHourAtTheStartSwitchesTheNightLights) {
    struct Case {
        int hour;
        bool lit;
    };
    // 18 and 19 sit on either side of the evening switch. 6 and 7 look alike here because the
    // blocks are dealt dark; the second loop tells them apart.
    for (const Case& c : {Case{6, false}, Case{7, false}, Case{18, false}, Case{19, true}}) {
        StartAt(c.hour);
        ASSERT_GT(PlayBoardController::_instance->GetBlockList().size(), 0u);
        EXPECT_EQ(LitBuildings(), c.lit ? Blocks() : 0) << c.hour << ":00";
        AnimationState* clip =
            BackgroundManager::_instance->_dayNightAni->GetState("DayNight_Egypt");
        ASSERT_NE(clip, nullptr);
        // The clip runs one second per hour of the day, so 19:00 is time 19. The tolerance covers
        // the frame that has already played.
        EXPECT_NEAR(clip->time(), static_cast<float>(c.hour), 0.1f);
        EXPECT_FLOAT_EQ(clip->speed(), BackgroundManager::kDayNightSpeed);
    }
    // Before dawn the lights are left as they are; from dawn they go off.
    struct Again {
        int hour;
        bool lit;
    };
    // Lights are forced on first, so "left alone" (6:00 and 0:00) differs from "switched off"
    // (7:00).
    for (const Again& a : {Again{6, true}, Again{0, true}, Again{7, false}}) {
        SetAllLights(true);
        SetHour(a.hour);
        // Calling Start() again applies the new hour to the same blocks, without a reload that
        // would deal them dark.
        BackgroundManager::_instance->Start();
        EXPECT_EQ(LitBuildings(), a.lit ? Blocks() : 0) << a.hour << ":00, lights on before";
    }
}

TEST_F(PlaySceneBackdropTest, OnlyTheSelectedCountrysIslandShows) {
    for (Country country : {Country::Egypt, Country::USA, Country::China}) {
        StartAt(12, country);
        // The country's enum value is its index in both _baseCubeObj and _dayNightAniName.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(BackgroundManager::_instance->_baseCubeObj[i]->activeSelf(),
                      i == static_cast<std::size_t>(country))
                << CountryName(country) << " " << i;
        EXPECT_TRUE(BackgroundManager::_instance->_dayNightAni->IsPlaying(
            BackgroundManager::_instance->_dayNightAniName[static_cast<std::size_t>(country)]));
    }
}

TEST_F(PlaySceneBackdropTest, TheTimeOfDayAndTheFireworksReachTheBackdrop) {
    StartAt(12);
    ASSERT_EQ(PlayBackdrop::_current, BackgroundManager::_instance);
    AnimationState* clip = BackgroundManager::_instance->_dayNightAni->GetState("DayNight_Egypt");
    // Stopped before the value is set; a running clip would drift from 0.875 during the next
    // second. 0.875 of 24 hours is 21:00.
    PlayBackdrop::_current->SetDayNightAniSpeed(0);
    PlayBackdrop::_current->SetDayNightValue(0.875f);
    RunFor(1.0);
    EXPECT_NEAR(clip->normalizedTime(), 0.875f, 1e-3f) << "held at 21:00";
    PlayBackdrop::_current->SetOnFirework();
    GameObject* fireworks = BackgroundManager::_instance->_fireworkObj;
    EXPECT_TRUE(fireworks->activeSelf());
    for (Transform* child : fireworks->transform()->children())
        EXPECT_TRUE(child->gameObject()->GetComponent<ParticleSystem>()->isPlaying());
    PlayBackdrop::_current->SetOffFireWork();
    // Switching off stops the particle systems but leaves their parent object active.
    EXPECT_TRUE(fireworks->activeSelf());
    for (Transform* child : fireworks->transform()->children())
        EXPECT_FALSE(child->gameObject()->GetComponent<ParticleSystem>()->isPlaying());
}

TEST_F(PlaySceneBackdropTest, TheHudsTimeSwitchHoldsTheCycleAndItsSliderMovesIt) {
    StartAt(12);
    PlaySceneUIController* hud = PlaySceneUIController::_instance;
    AnimationState* clip = BackgroundManager::_instance->_dayNightAni->GetState("DayNight_Egypt");
    // The same button toggles: this press holds the clip, the later one restores kDayNightSpeed.
    hud->TimeCheckButtonEvent();
    EXPECT_FLOAT_EQ(clip->speed(), 0.0f) << "the slider sets the time";
    hud->TimeSliderEvent(0.25f);
    EXPECT_NEAR(clip->normalizedTime(), 0.25f, 1e-4f);
    hud->TimeCheckButtonEvent();
    EXPECT_FLOAT_EQ(clip->speed(), BackgroundManager::kDayNightSpeed) << "running again";
}

}  // namespace
}  // namespace tg
