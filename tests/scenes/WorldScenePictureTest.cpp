// The world map and the play scene's backdrop through the GL renderer (SDL's offscreen
// driver): each island draws its earned landmarks (more progress, more landmark pixels), and
// the backdrop at night is another picture than at noon.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContextFixture.h"
#include "engine/render/Renderer.h"
#include "model/GameData.h"
#include "scenes/GameScenes.h"
#include "scenes/InGameSceneSetup.h"
#include "scenes/WorldScene.h"
#include "world/CountryController.h"
#include "world/WorldManager.h"

namespace tg {
namespace {

using DifficultyState = Enums::DifficultyState;

constexpr int kW = 180, kH = 320;

float ChangedShare(const Texture2D& a, const Texture2D& b) {
    int changed = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (test::ColorDistance(a.GetPixel(x, y), b.GetPixel(x, y)) > 0.15f) ++changed;
    return static_cast<float>(changed) / static_cast<float>(kW * kH);
}

class WorldScenePictureTest : public test::GlContextFixture {
protected:
    void SetUp() override {
        GlContextFixture::SetUp();
        test::InGameSceneSetup::ResetRecord();
    }
    void TearDown() override {
        GameData::_isFirstLanchingAction = false;
        GlContextFixture::TearDown();
    }
    // The world as it opens after a game, every island at `state`, settled on the world view.
    WorldManager* OpenWorld(DifficultyState state) {
        GameData::_playerStat->_countryDifficulty = {state, state, state};
        GameData::SetLogInType(Enums::LogInType::Guest);
        GameData::_isFirstLanchingAction = true;
        RegisterGameScenes();
        SceneManager::LoadScene(kWorldScene);
        RunFor(2.0);
        return WorldManager::_instance;
    }
    static Texture2D Shot() { return Renderer::RenderToTexture(Camera::main(), kW, kH); }
    // The share of the picture the focused island's landmarks cover: the picture against the
    // same frame with them hidden (the sea's swell stays where it was).
    float LandmarkShare(WorldManager* world, Country country) {
        world->SetFocusingCountry(country);
        RunFor(1.5);
        const Texture2D with = Shot();
        CountryController* island = world->_country[static_cast<std::size_t>(country)];
        std::array<bool, 3> shown{};
        for (std::size_t j = 0; j < 3; ++j) {
            shown[j] = island->_landmarkObj[j]->activeSelf();
            island->_landmarkObj[j]->SetActive(false);
        }
        const Texture2D without = Shot();
        for (std::size_t j = 0; j < 3; ++j) island->_landmarkObj[j]->SetActive(shown[j]);
        return ChangedShare(with, without);
    }
};

TEST_F(WorldScenePictureTest, EachIslandShowsMoreLandmarkWithMoreProgress) {
    // Landmark pixels by progress (nothing built, Normal's, all three) and by country.
    const DifficultyState states[3] = {DifficultyState::Normal, DifficultyState::Expert,
                                       DifficultyState::AllClear};
    std::array<std::array<float, 3>, 3> share{};
    for (std::size_t s = 0; s < 3; ++s) {
        WorldManager* world = OpenWorld(states[s]);
        for (std::size_t c = 0; c < 3; ++c)
            share[s][c] = LandmarkShare(world, static_cast<Country>(c));
    }
    for (std::size_t c = 0; c < 3; ++c) {
        const char* name = CountryName(static_cast<Country>(c)).data();
        EXPECT_EQ(share[0][c], 0.0f) << name;
        EXPECT_GT(share[1][c], 0.002f) << name << ": Normal's landmark stands";
        EXPECT_GT(share[2][c], share[1][c] * 1.5f) << name << ": three landmarks cover more";
    }
}

TEST_F(WorldScenePictureTest, TheBackdropAtNightIsDarkerThanAtNoon) {
    auto shotAt = [&](int hour) {
        Clock::Set(DateTime::FromParts(2026, 12, 22, hour, 0, 0));
        test::InGameSceneSetup::ResetRecord();
        test::InGameSceneSetup::Load(Country::Egypt, DifficultyState::Normal);
        Frames(2);
        return Shot();
    };
    const Texture2D noon = shotAt(12);
    const Texture2D night = shotAt(21);
    EXPECT_GT(ChangedShare(noon, night), 0.5f);
    // The sky corner, where nothing but the backdrop shows.
    const Color dayCorner = noon.GetPixel(4, kH - 4), nightCorner = night.GetPixel(4, kH - 4);
    EXPECT_LT(nightCorner.r + nightCorner.g + nightCorner.b,
              0.6f * (dayCorner.r + dayCorner.g + dayCorner.b));
}

}  // namespace
}  // namespace tg
