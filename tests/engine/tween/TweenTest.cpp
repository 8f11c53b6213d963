/*
 * Checks tweens, which move a value of a target to an end value over game time along a curve. Each
 * test starts tweens, runs the simulated clock for longer or shorter than they last, and reads the
 * target. The end value must be met exactly, whatever the curve did on the way. The later tests
 * cover what else ends a tween, such as a kill or the loss of its target, and whether its callback
 * then runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// The least a fade needs: a plain number behind the two alpha methods, which a test can read
// directly.
class Alpha : public Component, public Fadeable {
public:
    float a = 1.0f;
    float GetAlpha() const override { return a; }
    void SetAlpha(float v) override { a = v; }
};

class TweenTest : public test::EngineFixture {};

TEST_F(TweenTest, EachKindLandsExactlyOnItsTarget) {
    auto* go = GameObject::CreateUI("T");
    auto* t = go->transform();
    auto* fade = go->AddComponent<Alpha>();
    int completed = 0;
    // Curves that overshoot (OutBack) must still end exactly at the target.
    Tween::MoveLocal(t, {1.1f, -2.3f, 7.7f}, 0.37f, Ease::OutBack).OnComplete([&] { ++completed; });
    Tween::Scale(t, {0.3f, 0.3f, 0.3f}, 0.21f, Ease::InOutCubic).OnComplete([&] { ++completed; });
    Tween::RotateLocal(t, {0, 90, 0}, 0.5f).OnComplete([&] { ++completed; });
    Tween::AnchorPos(go->rectTransform(), {-200, 333.3f}, 0.5f, Ease::InQuad).OnComplete([&] {
        ++completed;
    });
    Tween::Fade(fade, 0.0f, 0.3f).OnComplete([&] { ++completed; });
    // Longer than the longest tween above, which takes 0.5 s.
    RunFor(0.6);
    EXPECT_EQ(completed, 5);
    // Compared without tolerance on purpose; of the values here only the angle, read back from a
    // rotation, gets some.
    EXPECT_EQ(t->localPosition(), Vec3(1.1f, -2.3f, 7.7f));
    EXPECT_EQ(t->localScale(), Vec3(0.3f));
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), Vec2(-200, 333.3f));
    EXPECT_EQ(fade->a, 0.0f);
    EXPECT_NEAR(t->localEulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::OutBack, 0.0f, 0.0f},
        {Ease::OutBack, 1.0f, 1.0f},
    };
    // Worked by hand: InOutCubic at 0.25 is 4 x 0.25^3 = 0.0625, and InOutQuad at 0.75 is 1 - 2 x
    // 0.25^2 = 0.875.
    for (auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5)
            << EaseName(c.ease) << " at " << c.t;
    // OutBack overshoots past the end before settling.
    float peak = 0;
    for (float x = 0; x <= 1.0f; x += 0.01f) peak = std::max(peak, EvaluateEase(Ease::OutBack, x));
    EXPECT_GT(peak, 1.05f);
}

TEST_F(TweenTest, ProgressFollowsTheCurveOverTime) {
    auto* t = GameObject::Create("T")->transform();
    Tween::MoveLocal(t, {1, 0, 0}, 1.0f, Ease::Linear);
    Frames(1);  // the frame it was made in counts as its start
    RunFor(0.5);
    // The tolerance is a little more than one frame of movement, 1/60 of a unit.
    EXPECT_NEAR(t->localPosition().x, 0.5f, 0.02f);
}

TEST_F(TweenTest, KillByTargetStopsWithoutCallbackUnlessCompleted) {
    auto* t = GameObject::Create("T")->transform();
    bool called = false;
    Tween::MoveLocal(t, {5, 0, 0}, 1.0f).OnComplete([&] { called = true; });
    RunFor(0.2);
    // Kill returns how many tweens it ended.
    EXPECT_EQ(Tween::Kill(t), 1);
    float x = t->localPosition().x;
    RunFor(1.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(t->localPosition().x, x);

    Tween::MoveLocal(t, {9, 0, 0}, 1.0f).OnComplete([&] { called = true; });
    // With true the tween jumps to its end value and runs its callback before Kill returns. The
    // flag was still false from the first half, so only this tween can have set it.
    Tween::Kill(t, true);
    EXPECT_TRUE(called);
    EXPECT_EQ(t->localPosition().x, 9.0f);
}

TEST_F(TweenTest, DiesWithItsTarget) {
    auto* go = GameObject::Create("T");
    bool called = false;
    Tween::MoveLocal(go->transform(), {5, 0, 0}, 0.5f).OnComplete([&] { called = true; });
    Destroy(go);
    RunFor(1.0);  // touching the freed transform would fail under ASan
    EXPECT_FALSE(called);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayAndYoyoLoops) {
    auto* t = GameObject::Create("T")->transform();
    Tween::MoveLocal(t, {1, 0, 0}, 0.2f, Ease::Linear).SetDelay(0.3f);
    // Still inside the delay of 0.3 s, so the target has not moved at all.
    RunFor(0.25);
    EXPECT_EQ(t->localPosition().x, 0.0f);
    // 0.6 s in all, past the 0.3 s delay plus 0.2 s of movement.
    RunFor(0.35);
    EXPECT_EQ(t->localPosition().x, 1.0f);

    auto* u = GameObject::Create("U")->transform();
    Tween::MoveLocal(u, {2, 0, 0}, 0.2f, Ease::Linear).SetLoops(2, LoopType::Yoyo);
    RunFor(0.2);
    EXPECT_NEAR(u->localPosition().x, 2.0f, 0.1f);
    // Each loop is one leg of 0.2 s, there and back, so both are over after 0.4 s.
    RunFor(0.3);
    EXPECT_EQ(u->localPosition().x, 0.0f);  // two legs end where they began
}

}  // namespace
}  // namespace tg
