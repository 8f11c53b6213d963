// The backdrop's quality levels: each row sets the frame rate, the sun's shadows and the two
// screen effects; a level outside the table changes nothing. And the difficulty camera's
// sideways offset for each difficulty.
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/render/BloomEffect.h"
#include "engine/render/ColorGradeEffect.h"
#include "engine/render/Light.h"
#include "support/EngineFixture.h"
#include "world/BackgroundManager.h"
#include "world/WorldManager.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

// Wires a BackgroundManager by hand to a light and two effects on one object, so every setting can
// be read back directly.
class BackgroundManagerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* go = GameObject::Create("Backdrop");
        sun = go->AddComponent<Light>();
        grade = go->AddComponent<ColorGradeEffect>();
        bloom = go->AddComponent<BloomEffect>();
        backdrop = go->AddComponent<BackgroundManager>();
        backdrop->_dirLight = sun;
        // The order matters: the grade is the first effect and the bloom the second, matching
        // `first` and `second` in the rows below.
        backdrop->_postProcess = {grade, bloom};
    }
    Light* sun = nullptr;
    ColorGradeEffect* grade = nullptr;
    BloomEffect* bloom = nullptr;
    BackgroundManager* backdrop = nullptr;
};

TEST_F(BackgroundManagerTest, EachQualityLevelSetsItsRow) {
    struct Row {
        int level;
        int frameRate;
        LightShadows shadows;
        bool first, second;
    };
    // The levels run 2, 0, 1, so settings are switched off and then on again rather than only one
    // way. Level 1 must come last, because the loop after this one starts from it.
    for (const Row& r :
         {Row{2, 60, LightShadows::Hard, true, true}, Row{0, 48, LightShadows::None, false, false},
          Row{1, 50, LightShadows::Hard, true, false}}) {
        backdrop->SetEcoLevel(r.level);
        EXPECT_EQ(App::targetFrameRate(), r.frameRate) << r.level;
        EXPECT_EQ(sun->shadows(), r.shadows) << r.level;
        EXPECT_EQ(grade->enabled(), r.first) << r.level;
        EXPECT_EQ(bloom->enabled(), r.second) << r.level;
    }
    // Level 1 stays in force through levels the table does not know.
    for (int level : {-1, 3, 7}) {
        // Clamping would be caught here: -1 taken as level 0 would give 48 frames, and 3 or 7
        // taken as level 2 would give 60 and turn the bloom on.
        backdrop->SetEcoLevel(level);
        EXPECT_EQ(App::targetFrameRate(), 50) << level;
        EXPECT_EQ(sun->shadows(), LightShadows::Hard) << level;
        EXPECT_TRUE(grade->enabled()) << level;
        EXPECT_FALSE(bloom->enabled()) << level;
    }
}

TEST(WorldManagerCamera, TheDifficultyCameraLeansTowardTheDifficultysLandmark) {
    struct Case {
        DifficultyState difficulty;
        float offset;
    };
    // None shares Normal's offset and AllClear shares Master's, while Expert stays in the middle.
    // The value 9 is no named difficulty here and falls back to 0, so an unexpected value leaves
    // the camera centred.
    for (const Case& c :
         {Case{DifficultyState::None, -0.8f}, Case{DifficultyState::Normal, -0.8f},
          Case{DifficultyState::Expert, 0.0f}, Case{DifficultyState::Master, 0.8f},
          Case{DifficultyState::AllClear, 0.8f}, Case{static_cast<DifficultyState>(9), 0.0f}})
        EXPECT_FLOAT_EQ(WorldManager::DifficultyCameraOffset(c.difficulty), c.offset)
            << static_cast<int>(c.difficulty);
}

}  // namespace
}  // namespace tg
