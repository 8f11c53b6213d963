// Particle systems: emission by rate and burst, Play / Stop / Clear, and their own randomness.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Gives every test a system that is set up but not yet playing: 30 particles a second, each living
// exactly 0.5 s, in cycles of 1 s. The tests change these values before Play where they need
// others.
class ParticleSystemTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        obj = GameObject::Create("Effect");
        ps = obj->AddComponent<ParticleSystem>();
        ps->rateOverTime = 30;
        // Both ends of the range are equal, so lifetimes do not vary and the counts below can be
        // worked out.
        ps->startLifetime = {0.5f, 0.5f};
        ps->duration = 1;
    }
    GameObject* obj = nullptr;
    ParticleSystem* ps = nullptr;
};

TEST_F(ParticleSystemTest, NothingUntilPlayThenTheRateFillsIt) {
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    Frames(6);  // 0.1 s at 30 a second
    EXPECT_EQ(ps->particleCount(), 3);
    Frames(54);  // a steady state: lifetime 0.5 s x 30 a second
    // One either way, for a particle that is born or dies right at the frame being looked at.
    EXPECT_NEAR(ps->particleCount(), 15, 1);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndParticlesLiveOutTheirLife) {
    ps->Play();
    Frames(30);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    int before = ps->particleCount();
    EXPECT_GT(before, 0);
    Frames(3);
    EXPECT_LT(ps->particleCount(), before + 1) << "no new particles";
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_TRUE(ps->IsAlive());
    // With the 3 frames above this makes 34, about 0.57 s, longer than the 0.5 s that the last
    // particle emitted before Stop can live.
    Frames(31);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, StopWithClearAndClearEmptyAtOnce) {
    ps->Play();
    Frames(20);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "Clear does not stop";
    Frames(10);
    // The first argument includes the children, the second removes the living particles at once.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsOfAOneShotFireOnceAndTheSystemEnds) {
    ps->rateOverTime = 0;
    ps->looping = false;
    ps->bursts = {{0.5f, 7}, {0.0f, 20}};  // out of order on purpose
    ps->startLifetime = {2, 2};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 20);
    // 31 frames are about 0.52 s, just past the burst at 0.5 s, so 20 + 7 = 27.
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 27);
    // 91 frames are about 1.5 s: the cycle of 1 s is over, so the system no longer plays, but its
    // particles live 2 s and keep it alive.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 27) << "a cycle without looping bursts once";
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingBurstsComeBackEachCycle) {
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 5}};
    // Longer than the run, so no particle dies and the count is the sum of the bursts, 3 x 5.
    ps->startLifetime = {10, 10};
    ps->Play();
    RunFor(2.5);
    EXPECT_EQ(ps->particleCount(), 15) << "cycles starting at 0, 1 and 2 s";
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    auto* child = GameObject::Create("Spark", obj->transform())->AddComponent<ParticleSystem>();
    child->rateOverTime = 60;
    ps->Play();
    EXPECT_TRUE(child->isPlaying());
    Frames(5);
    EXPECT_GT(child->particleCount(), 0);
    ps->Stop(false);
    EXPECT_TRUE(child->isPlaying()) << "without children only this one stops";
    ps->Stop();
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesStartAtTheObjectAndMoveWithGravity) {
    obj->transform()->SetPosition({5, 2, 0});
    // With no radius and no starting speed, the particle begins exactly at the object and gravity
    // alone can move it.
    ps->shapeRadius = 0;
    ps->startSpeed = {0, 0};
    ps->gravity = {0, -10, 0};
    // Emit works without Play.
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(glm::length(ps->WorldPosition(ps->particles()[0]) - Vec3(5, 2, 0)), 0, 1e-5);
    obj->transform()->SetPosition({0, 0, 0});  // world-space particles stay behind
    ps->Simulate(0.1f);
    Vec3 p = ps->WorldPosition(ps->particles()[0]);
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_LT(p.y, 2);
}

TEST_F(ParticleSystemTest, ParticlesDoNotDrawFromTheGamesRandomNumbers) {
    Random::InitState(99);
    int a = Random::Range(0, 1000000);
    Random::InitState(99);
    // If these particles drew from the shared generator, the next Range would give a later number
    // of the seeded series than the first one.
    ps->Emit(50);
    int b = Random::Range(0, 1000000);
    EXPECT_EQ(a, b);
}

TEST_F(ParticleSystemTest, InactiveObjectsDoNotSimulate) {
    ps->Play();
    obj->SetActive(false);
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace tg
