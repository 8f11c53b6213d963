// The item effects headless: each plays where it should, ends by itself, starts over when
// asked again while still playing, and the broom takes its puffs in turn.
#include <gtest/gtest.h>

#include <vector>

#include "board/EffectManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Runs EffectManager through real engine frames and judges it by particle counts, birth places and
// its own fields. Each test begins with a fresh manager holding three broom puffs. A play call
// acts at once on the transform and the playing state, so those are checked straight away, while
// particles are counted only after at least one frame. The hammer and magic wand effects share one
// parameterised suite because both are moved to a block. The undo effect and the rotating broom
// pool have tests of their own.
class EffectManagerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Three puffs are fewer than the five sweeps of the broom test, so the index there has to
        // wrap round.
        effects = EffectManager::Create(nullptr, kUndoPos, 3);
        Frames(1);
    }
    // Particles of an effect and its children, all alive at once.
    static int Alive(ParticleSystem* effect) {
        // The search takes in the effect's own system as well as nested ones, so a child that
        // outlives its parent still counts as alive.
        int n = 0;
        for (ParticleSystem* ps : effect->gameObject()->GetComponentsInChildren<ParticleSystem>())
            n += ps->particleCount();
        return n;
    }
    // The average birth place of the particles of an effect (its own system only).
    static Vec3 Centre(ParticleSystem* effect) {
        Vec3 sum(0.0f);
        for (const Particle& p : effect->particles()) sum += effect->WorldPosition(p);
        // Without particles the sum stays at the origin instead of being divided by zero. The
        // origin lies only 0.2 from kUndoPos, so a distance check alone cannot tell an effect that
        // emitted nothing; the particle count has to be checked too.
        return effect->particles().empty() ? sum
                                           : sum / static_cast<float>(effect->particleCount());
    }

    static inline const Vec3 kUndoPos{0.0f, 0.2f, 0.0f};
    EffectManager* effects = nullptr;
};

TEST_F(EffectManagerTest, EveryEffectIsLaidOutAndQuietUntilPlayed) {
    ASSERT_EQ(EffectManager::_instance, effects);
    ASSERT_TRUE(effects->_undoEffect && effects->_cleanerEffect && effects->_magicWandEffect);
    ASSERT_EQ(effects->_clearLowTierEffect.size(), 3u);
    EXPECT_EQ(effects->_currentClearLowTierEffectIndex, 0);
    Frames(30);
    // Every system in the engine is looked at, so nested systems that the manager's fields do not
    // name are covered as well.
    for (ParticleSystem* ps : ParticleSystem::All()) EXPECT_EQ(ps->particleCount(), 0);
    // From here on the fixture's pointer must not be followed; only the static instance is read
    // after the frame that completes the destruction.
    Destroy(effects->gameObject());
    Frames(1);
    EXPECT_EQ(EffectManager::_instance, nullptr);
}

// One row of the shared suite. The effect is fetched through a function rather than stored, since
// the manager does not exist until SetUp has run, long after the rows are built.
struct MovedCase {
    const char* name;
    void (*play)(EffectManager&, const Vec3&);
    ParticleSystem* (*effect)(const EffectManager&);
};

class MovedEffectTest : public EffectManagerTest,
                        public ::testing::WithParamInterface<MovedCase> {};

TEST_P(MovedEffectTest, PlaysAtTheBlockAndEndsByItself) {
    const MovedCase& c = GetParam();
    ParticleSystem* effect = c.effect(*effects);
    // About 1.6 from the origin, so an effect left standing there fails the 0.6 limit on its
    // centre.
    const Vec3 at{1.5f, 0.2f, -0.5f};
    c.play(*effects, at);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_EQ(effect->transform()->position(), at);
    Frames(1);
    ASSERT_GT(effect->particleCount(), 0);
    EXPECT_LT(glm::distance(Centre(effect), at), 0.6f);
    RunFor(3.0);
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(Alive(effect), 0) << "a one-shot leaves nothing behind";
}

TEST_P(MovedEffectTest, ASecondUseWhilePlayingStartsOverAtTheNewBlock) {
    const MovedCase& c = GetParam();
    ParticleSystem* effect = c.effect(*effects);
    // The two places are about 4.2 apart, so the circles of radius 1 around them cannot overlap
    // and no particle counts for both.
    const Vec3 first{-1.5f, 0.2f, -1.5f}, second{1.5f, 0.2f, 1.5f};
    c.play(*effects, first);
    Frames(2);
    // The baseline for the second burst: the count must climb above it.
    const int afterFirst = effect->particleCount();
    ASSERT_GT(afterFirst, 0);
    c.play(*effects, second);
    Frames(1);
    EXPECT_GT(effect->particleCount(), afterFirst) << "the second burst was emitted";
    int nearSecond = 0;
    for (const Particle& p : effect->particles())
        if (glm::distance(effect->WorldPosition(p), second) < 1.0f) ++nearSecond;
    EXPECT_GT(nearSecond, 0);
    int nearFirst = 0;
    for (const Particle& p : effect->particles())
        if (glm::distance(effect->WorldPosition(p), first) < 1.0f) ++nearFirst;
    EXPECT_GT(nearFirst, 0) << "the first burst's particles stay where they were born";
}

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Items, MovedEffectTest,
    ::testing::Values(MovedCase{"Hammer",
                                [](EffectManager& m, const Vec3& p) { m.PlayCleanerEffect(p); },
                                [](const EffectManager& m) { return m._cleanerEffect.get(); }},
                      MovedCase{"MagicStick",
                                [](EffectManager& m, const Vec3& p) { m.PlayMagicWandEffect(p); },
                                [](const EffectManager& m) { return m._magicWandEffect.get(); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(EffectManagerTest, UndoPlaysWhereItStands) {
    ParticleSystem* undo = effects->_undoEffect.get();
    effects->PlayUndoEffect();
    EXPECT_TRUE(undo->isPlaying());
    EXPECT_EQ(undo->transform()->position(), kUndoPos);
    Frames(1);
    EXPECT_GT(undo->particleCount(), 0);
    EXPECT_LT(glm::distance(Centre(undo), kUndoPos), 1.0f) << "spread over the board's middle";
    RunFor(3.0);
    EXPECT_EQ(Alive(undo), 0);
}

TEST_F(EffectManagerTest, TheBroomTakesItsPuffsInTurn) {
    // Five blocks swept with three puffs: puffs 0, 1, 2, 0, 1.
    const std::vector<Vec3> blocks = {{-1.5f, 0.2f, -1.5f},
                                      {-0.5f, 0.2f, 0.5f},
                                      {0.5f, 0.2f, 1.5f},
                                      {1.5f, 0.2f, -0.5f},
                                      {1.5f, 0.2f, 1.5f}};
    const std::vector<int> expected = {0, 1, 2, 0, 1};
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        effects->PlayClearLowTierEffect(blocks[k]);
        ParticleSystem* used =
            effects->_clearLowTierEffect[static_cast<std::size_t>(expected[k])].get();
        EXPECT_EQ(used->transform()->position(), blocks[k]) << "block " << k;
        EXPECT_TRUE(used->isPlaying()) << "block " << k;
        // The index names the puff to be used next: after the third block took puff 2 it is (2 +
        // 1) % 3 = 0.
        EXPECT_EQ(effects->_currentClearLowTierEffectIndex, (expected[k] + 1) % 3);
    }
    Frames(1);
    // The first two puffs were taken again: they now stand at the last two blocks and have
    // puffed there too.
    for (int i = 0; i < 2; ++i) {
        // Puff 0 ends at block 3 and puff 1 at block 4, hence 3 + i. Their earlier blocks lie more
        // than 2 away, so a particle within 0.8 must come from the later sweep.
        ParticleSystem* puff = effects->_clearLowTierEffect[static_cast<std::size_t>(i)].get();
        int near = 0;
        for (const Particle& p : puff->particles())
            if (glm::distance(puff->WorldPosition(p), blocks[static_cast<std::size_t>(3 + i)]) <
                0.8f)
                ++near;
        EXPECT_GT(near, 0) << "puff " << i;
    }
}

TEST_F(EffectManagerTest, TheSceneBroomPoolCoversAFullBoard) {
    // The scene's pool gives each of up to 16 swept blocks a puff of its own.
    EffectManager* scenePool = EffectManager::Create(nullptr, kUndoPos);
    // Walks the 4 x 4 tiles row by row, centred on the origin: k = 6 gives column 2 and row 1, so
    // x = 0.5 and z = -0.5.
    for (int k = 0; k < 16; ++k)
        scenePool->PlayClearLowTierEffect(
            Vec3(static_cast<float>(k % 4) - 1.5f, 0.2f, static_cast<float>(k / 4) - 1.5f));
    Frames(1);
    for (const Ref<ParticleSystem>& puff : scenePool->_clearLowTierEffect)
        EXPECT_GT(puff->particleCount(), 0);
}

}  // namespace
}  // namespace tg
