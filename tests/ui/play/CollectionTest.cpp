// The building collection viewer: the ring's snap after a drag and its coasting, the front
// building's texts, the ring's size for each difficulty and the cameras on open and close.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "HudFixture.h"
#include "app/AndroidBackButtonManager.h"
#include "app/LocalizationManager.h"
#include "app/TextLocalizationController.h"
#include "app/UiKit.h"
#include "board/BlockController.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "model/Constants.h"
#include "ui/play/BlockInfoUIController.h"

namespace tg {
namespace {

// Turns the collection ring by drag, flick, keys and wheel and checks which building comes to rest
// in front. Open() stores the highest found tier, starts the scene, opens the viewer through the
// HUD button and waits for the first snap to end, so a test begins with that tier in front.
// ExpectInFront() compares the selected tier with the actual positions, scale and yaw, while
// NearestTier() works out the front building from positions alone. Tiers count from 1 and
// Building() from 0.
class CollectionTest : public test::HudFixture {
protected:
    void Open(int foundTier, DifficultyState difficulty = DifficultyState::Normal) {
        // Written before the scene starts, so that both the HUD and the viewer are built with this
        // tier as found.
        Record()._countryFoundTier[0] = foundTier;
        StartScene(Country::Egypt, difficulty);
        viewer =
            BlockInfoUIController::Create(UiKit::MakeCanvas("PanelUI", 20)->transform(), camera);
        Frames(1);
        Click(hud->_buildingInfoButton);
        RunFor(BlockInfoUIController::kSnapSeconds + 0.1);
    }
    // The ring's yaw in degrees, 0 to 360.
    float RingYaw() const {
        // Adding a full turn before the second remainder brings a negative yaw into range: -90
        // becomes 270.
        const float yaw = viewer->_blockAnchor->localEulerAngles().y;
        return std::fmod(yaw + 360.0f, 360.0f);
    }
    // The tier of the building nearest the ring's camera, found afresh.
    int NearestTier() const {
        int tier = 0;
        float best = 1e9f;
        for (int i = 0; i < viewer->_maxTier; ++i) {
            // Measures depth along z only; on a tie the lower tier wins, because a later building
            // must be strictly nearer.
            const float d = viewer->Building(i)->position().z - viewer->_camPosZ;
            if (d < best) best = d, tier = i + 1;
        }
        return tier;
    }
    // The front building stands at the front distance, enlarged, and the ring rests on its
    // angle.
    void ExpectInFront(int tier) const {
        EXPECT_EQ(viewer->_selectedTier, tier);
        const Transform* front = viewer->Building(tier - 1);
        EXPECT_NEAR(front->position().z - viewer->_camPosZ, BlockInfoUIController::kFrontDistance,
                    1e-3f);
        EXPECT_NEAR(front->localScale().x, 1.5f, 1e-3f);
        // Each tier sits one snap angle further round than the one before, with tier 1 at 0.
        const float expected = std::fmod(viewer->_snapAngle * static_cast<float>(tier - 1), 360.0f);
        const float diff = std::fmod(std::abs(RingYaw() - expected), 360.0f);
        // Takes the shorter way round the circle: a yaw of 359.995 against 0 differs by 0.005 and
        // not by 359.995.
        EXPECT_LT(std::min(diff, 360.0f - diff), 0.01f);
    }
    std::string Shown(const Text* t) const { return t->text(); }

    BlockInfoUIController* viewer = nullptr;
};

TEST_F(CollectionTest, DragThenCoastSnapsOntoTheBuildingNearestWhenItSlows) {
    Open(3);
    ExpectInFront(3);
    // Drag leftwards in steps; the ring follows the finger and then coasts.
    const Vec2 start{225, 400};
    Input::FeedPointerDown(start);
    Frames(1);
    // Six frames of 40 pixels each, so the ring sees a steady speed and not one jump of 240.
    for (int i = 1; i <= 6; ++i) {
        Input::FeedPointerMove(start + Vec2(-40.0f * i, 0));
        Frames(1);
    }
    Input::FeedPointerUp(start + Vec2(-240, 0));
    Frames(1);
    ASSERT_TRUE(viewer->_isDrag) << "releasing after a drag must start the coast";
    // The limit keeps a coast that never slows from hanging the test; the assertion after the loop
    // then reports it.
    int frames = 0;
    while (viewer->_isDrag && frames < 600) Frames(1), ++frames;
    ASSERT_FALSE(viewer->_isDrag);
    // The snap goes to the building that was nearest when the coast stopped.
    const int nearest = NearestTier();
    // If tier 3 were still nearest, the ring would merely swing back and the test would say
    // nothing about choosing a new building.
    EXPECT_NE(nearest, 3) << "the drag did not turn the ring past its neighbour";
    RunFor(BlockInfoUIController::kSnapSeconds + 0.1);
    ExpectInFront(nearest);
}

TEST_F(CollectionTest, AFlickOf200CoastsFor36FramesThenSnaps) {
    Open(1);
    // Sets the speed and the coasting flag directly, so the frame count does not depend on how a
    // pointer drag is measured.
    viewer->_deltaX = 200;
    viewer->_isDrag = true;
    Frames(36);
    EXPECT_TRUE(viewer->_isDrag);
    Frames(1);
    EXPECT_FALSE(viewer->_isDrag);
    // The speed is dropped along with the flag, so nothing is left over to push the next turn.
    EXPECT_EQ(viewer->_deltaX, 0.0f);
    RunFor(BlockInfoUIController::kSnapSeconds + 0.1);
    // Which tier it lands on is left open; what matters is that the selected one really stands in
    // front.
    ExpectInFront(viewer->_selectedTier);
}

TEST_F(CollectionTest, PressingDuringTheSnapStopsIt) {
    Open(1);
    viewer->TurnBy(2);
    Frames(5);
    // Read partway through the turn; ten more frames would change it if the snap were still
    // running.
    const float yaw = RingYaw();
    PointerEventData press;
    viewer->OnPointerDown(press);
    Frames(10);
    EXPECT_NEAR(RingYaw(), yaw, 1e-3f);
}

TEST_F(CollectionTest, FrontTextsNameFoundTiersAndHideUnfoundOnes) {
    Open(5, DifficultyState::Master);
    const int landmark = viewer->_maxTier;
    // Four turns to the right from tier 5 must reach tier 9 without passing the end of the ring.
    ASSERT_GE(landmark, 9);
    EXPECT_EQ(Shown(viewer->_foundTierText), "5");
    EXPECT_EQ(Shown(viewer->_maxTierText), "/ " + std::to_string(landmark));
    for (int i = 0; i < landmark; ++i) {
        const auto* block = viewer->Building(i)->gameObject()->GetComponent<BlockController>();
        // Index i is tier i + 1, so with five tiers found the dark ones begin at index 5, which is
        // tier 6.
        EXPECT_EQ(block->GetBlockColor().r < 0.1f, i >= 5) << "building " << i + 1;
    }
    struct Case {
        int turns;
        int tier;
        std::string number;
        bool named;
    };
    // From tier 5: stay, then four to the right to tier 9.
    const Case cases[] = {{0, 5, "32", true}, {4, 9, "512", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        // Cleared for each case, so the sounds counted below come from this case's turns.
        AudioDevice::Null()->ClearRecord();
        for (int i = 0; i < c.turns; ++i) {
            PressKey(KeyCode::RightArrow);
            RunFor(BlockInfoUIController::kSnapSeconds + 0.1);
        }
        ExpectInFront(c.tier);
        EXPECT_EQ(Shown(viewer->_numberText), c.number);
        std::string level = LocalizationManager::_instance->GetLocalizedString("Collection_Lv");
        // Puts the tier in place of the asterisk; a text without one makes replace throw, which
        // fails the test.
        level.replace(level.find('*'), 1, std::to_string(c.tier));
        EXPECT_EQ(Shown(viewer->_tierText->GetComponent<Text>()), level);
        EXPECT_EQ(Shown(viewer->_buildingNameText),
                  c.named ? LocalizationManager::_instance->GetBuildingName(Country::Egypt, c.tier)
                          : "???");
        if (c.turns > 0) {
            EXPECT_GE(Sounds("UI_popup"), c.turns);
        }
    }
}

TEST_F(CollectionTest, KeysAndTheWheelTurnTheRingOneBuilding) {
    Open(2);
    struct Case {
        const char* what;
        std::function<void()> turn;
        int tier;
    };
    // The cases build on each other: the ring goes from tier 2 to 3, back to 2, to 3 and to 2
    // again, so their order matters.
    const Case cases[] = {
        {"Right", [this] { PressKey(KeyCode::RightArrow); }, 3},
        {"Left", [this] { PressKey(KeyCode::LeftArrow); }, 2},
        // Three notches in one frame still turn one building.
        {"wheel away", [] { Input::FeedScroll(3); }, 3},
        {"wheel back", [] { Input::FeedScroll(-1); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.turn();
        RunFor(BlockInfoUIController::kSnapSeconds + 0.1);
        ExpectInFront(c.tier);
    }
}

class CollectionRingTest : public CollectionTest,
                           public ::testing::WithParamInterface<Enums::DifficultyState> {};

TEST_P(CollectionRingTest, TheLandmarkTierBoundsTheRing) {
    Open(1, GetParam());
    // Taken from the game's own table and not from the viewer, so the ring's size is checked
    // against an independent value.
    const int landmark = Constants::GetCountryLandmarkTier(Country::Egypt, GetParam());
    ASSERT_GT(landmark, 1);
    EXPECT_EQ(viewer->_maxTier, landmark);
    EXPECT_NE(viewer->Building(landmark - 1), nullptr);
    // The last valid index is landmark - 1; one past it gives null and does not wrap round to the
    // first building.
    EXPECT_EQ(viewer->Building(landmark), nullptr);
    // One to the left of the first building is the landmark.
    PressKey(KeyCode::LeftArrow);
    RunFor(BlockInfoUIController::kSnapSeconds + 0.1);
    // The ring is closed: a step left from tier 1 arrives at the landmark, and the step right
    // after it returns to tier 1.
    ExpectInFront(landmark);
    PressKey(KeyCode::RightArrow);
    RunFor(BlockInfoUIController::kSnapSeconds + 0.1);
    ExpectInFront(1);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, CollectionRingTest,
                         ::testing::Values(Enums::DifficultyState::Normal,
                                           Enums::DifficultyState::Expert,
                                           Enums::DifficultyState::Master));

TEST_F(CollectionTest, ClosingGivesTheScreenBackToTheMainCamera) {
    for (const bool byBackKey : {true, false}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        // The first pass creates the viewer; the second opens the same one again, which also shows
        // that closing leaves it usable.
        if (!viewer) {
            Open(2);
        } else {
            Click(hud->_buildingInfoButton);
        }
        ASSERT_TRUE(viewer->gameObject()->activeSelf());
        // While the viewer is open its own camera draws in place of the main one, so exactly one
        // of the two is enabled at a time.
        EXPECT_FALSE(camera->enabled());
        EXPECT_TRUE(viewer->_blockCam->enabled());
        if (byBackKey) {
            PressKey(KeyCode::Escape);
        } else {
            Click(viewer->_closeButton);
        }
        EXPECT_FALSE(viewer->gameObject()->activeSelf());
        EXPECT_TRUE(camera->enabled());
        EXPECT_FALSE(viewer->_blockCam->enabled());
    }
    // The next back key pauses the game again instead of closing a hidden viewer.
    EXPECT_EQ(AndroidBackButtonManager::GetSharedInstance()->handlers().size(), 1u);
}

}  // namespace
}  // namespace tg
