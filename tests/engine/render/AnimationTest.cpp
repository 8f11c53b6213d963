// Animation players: sampling of curves, wrap modes, speed and the timing of events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationEventReceiver.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Frames are 1/60 s; times below are whole frames or fall between them on purpose.
class AnimationTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // RenderSettings is static state that outlives a test, and the DayNight clip writes
        // ambientLight into it. Resetting here and again in TearDown keeps one test's ambient
        // colour from reaching the next.
        RenderSettings::Reset();
        obj = GameObject::Create("Root");
        // Curves find their target by a path relative to the object holding the Animation. "Sun"
        // therefore means this child, and an empty path means obj itself, so the names used here
        // must match those in the clips.
        child = GameObject::Create("Sun", obj->transform());
        anim = obj->AddComponent<Animation>();
    }
    void TearDown() override {
        RenderSettings::Reset();
        // The base class goes last here and first in SetUp, so the settings are reset while the
        // engine fixture is still up.
        EngineFixture::TearDown();
    }

    // A one-second clip moving "Sun" from x = 0 to x = 10.
    std::shared_ptr<AnimationClip> Slide(WrapMode wrap) {
        auto clip = std::make_shared<AnimationClip>("Slide", wrap);
        // The arguments are start time, start value, end time and end value. Position is thus ten
        // times the clip time, and expected values can be read straight off: 0.25 s gives 2.5.
        clip->SetCurve("Sun", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 10));
        return clip;
    }
    // Logs each event with the game time it fired at.
    void Mark(AnimationClip& clip, float t, const std::string& name) {
        // The callback appends the name to fired, so the vector's order is the firing order. It
        // captures this, so the clip must not fire once the fixture is gone.
        clip.AddEvent({t, name, [this, name] { fired.push_back(name); }});
    }

    GameObject* obj = nullptr;
    GameObject* child = nullptr;
    Animation* anim = nullptr;
    std::vector<std::string> fired;
};

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    AnimationCurve lin({{0, 0}, {1, 10}, {3, 30}});
    AnimationCurve smooth({{0, 0}, {1, 10}}, CurveInterpolation::Smooth);
    AnimationCurve step({{0, 1}, {1, 5}}, CurveInterpolation::Step);
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    };
    // Outside the keys the nearest end value holds. Linear at 2 lies midway between (1, 10) and
    // (3, 30), giving 20. Smooth eases with 3u² - 2u³, so at 0.25 it yields 0.15625 of 10. Step
    // keeps the old value right up to the next key and takes the new one exactly on it.
    const Case cases[] = {
        {&lin, -1, 0},      {&lin, 0.5f, 5},           {&lin, 2, 20},     {&lin, 9, 30},
        {&smooth, 0.5f, 5}, {&smooth, 0.25f, 1.5625f}, {&step, 0.99f, 1}, {&step, 1, 5},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-4) << c.t;
}

TEST_F(AnimationTest, SamplesTheCurveAtTheStateTime) {
    anim->AddClip(Slide(WrapMode::ClampForever));
    ASSERT_TRUE(anim->Play("Slide"));
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 0) << "first pose shows at once";
    Frames(30);
    EXPECT_NEAR(child->transform()->localPosition().x, 5, 1e-3);
    Frames(60);
    EXPECT_NEAR(child->transform()->localPosition().x, 10, 1e-4) << "clamped at the end";
    EXPECT_TRUE(anim->IsPlaying("Slide"));
    // This poses the object at the given time without running a frame, even though the state has
    // already played for 1.5 s.
    anim->SampleAt("Slide", 0.25f);
    EXPECT_NEAR(child->transform()->localPosition().x, 2.5f, 1e-4);
}

TEST_F(AnimationTest, WrapModesMapTimeIntoTheClip) {
    struct Case {
        WrapMode wrap;
        int frames;
        float x;
        bool playing;
    };
    const Case cases[] = {
        {WrapMode::Loop, 90, 5, true},       // 1.5 s: half way through the second loop
        {WrapMode::PingPong, 90, 5, true},   // 1.5 s: half way back
        {WrapMode::PingPong, 108, 2, true},  // 1.8 s
        {WrapMode::Once, 90, 10, false},     // stops on its last pose
        {WrapMode::ClampForever, 90, 10, true},
    };
    for (const auto& c : cases) {
        // Every case adds a clip named "Slide", so the newest must be the one Play finds;
        // otherwise the first case's Loop mode would decide all the results.
        anim->AddClip(Slide(c.wrap));
        anim->Stop();
        // Neighbouring cases expect the same x, such as 5 for both Loop and the first PingPong, so
        // a leftover pose could pass for a fresh one. Zeroing the position rules that out.
        child->transform()->SetLocalPosition({0, 0, 0});
        anim->Play("Slide");
        Frames(c.frames);
        EXPECT_NEAR(child->transform()->localPosition().x, c.x, 1e-3) << static_cast<int>(c.wrap);
        // Once and ClampForever end in the same pose at x = 10; only the playing flag tells them
        // apart.
        EXPECT_EQ(anim->IsPlaying("Slide"), c.playing) << static_cast<int>(c.wrap);
    }
}

TEST_F(AnimationTest, SpeedAndSetTimeMoveTheState) {
    anim->AddClip(Slide(WrapMode::Loop));
    anim->Play("Slide");
    AnimationState* s = anim->GetState("Slide");
    ASSERT_NE(s, nullptr);
    s->SetSpeed(0.5f);
    Frames(60);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4);
    EXPECT_NEAR(child->transform()->localPosition().x, 5, 1e-3);
    s->SetNormalizedTime(0.9f);
    // Changing the time is followed by an explicit Sample because no frame runs before the check.
    // The clip lasts one second, so normalized 0.9 is 0.9 s and x is 9.
    anim->Sample();
    EXPECT_NEAR(child->transform()->localPosition().x, 9, 1e-3);
    s->SetSpeed(0);
    Frames(10);
    EXPECT_NEAR(child->transform()->localPosition().x, 9, 1e-3) << "speed 0 holds";
}

TEST_F(AnimationTest, EventsFireOnTheFrameTheirTimeIsReached) {
    auto clip = Slide(WrapMode::Once);
    Mark(*clip, 0, "start");
    // Times between frames keep float rounding from deciding which frame fires the event: 29
    // frames make 0.483 s and 30 make 0.5 s.
    Mark(*clip, 0.49f, "half");  // between frames 29 and 30
    Mark(*clip, 0.99f, "end");   // between frames 59 and 60
    anim->AddClip(clip);
    anim->Play("Slide");
    Frames(1);
    // An event at time 0 has to count as reached in the first frame, so the start of the played
    // span is inclusive here.
    EXPECT_EQ(fired, (std::vector<std::string>{"start"}));
    Frames(28);  // 29 frames: 0.483 s
    EXPECT_EQ(fired.size(), 1u);
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "half"}));
    Frames(29);
    EXPECT_EQ(fired.size(), 2u);
    Frames(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"start", "half", "end"}));
    Frames(30);
    EXPECT_EQ(fired.size(), 3u) << "a finished clip fires nothing more";
    EXPECT_FALSE(anim->IsPlaying("Slide"));
}

TEST_F(AnimationTest, LoopingEventsFireOncePerLoopEvenWhenAFrameSpansALoop) {
    auto clip = Slide(WrapMode::Loop);
    Mark(*clip, 0.1f, "tick");
    anim->AddClip(clip);
    anim->Play("Slide");
    RunFor(3.05);
    EXPECT_EQ(fired.size(), 3u) << "at 0.1, 1.1 and 2.1 s";
    fired.clear();
    // The state carries on from 3.05 s rather than restarting. Frames now end near 3.47, 3.88,
    // 4.30, 4.72, 5.13 and 5.55, so the third and fifth each cross a loop boundary and must still
    // fire the tick just after it.
    anim->GetState("Slide")->SetSpeed(25);  // a frame now covers 0.42 s of clip
    Frames(6);                              // clip time 3.05 -> 5.55
    EXPECT_EQ(fired.size(), 3u) << "at 3.1, 4.1 and 5.1 s";
}

TEST_F(AnimationTest, JumpingInTimeFiresNothingInBetween) {
    auto clip = Slide(WrapMode::Loop);
    Mark(*clip, 0.5f, "half");
    anim->AddClip(clip);
    anim->Play("Slide");
    // The next frame covers about 0.9 to 0.917 s. The event at 0.5 s was skipped by the jump, not
    // played through, so it must stay silent.
    anim->GetState("Slide")->SetTime(0.9f);
    Frames(1);
    EXPECT_TRUE(fired.empty());
}

TEST_F(AnimationTest, NamedEventsGoToReceiversOnTheObject) {
    // Deriving from both bases lets AddComponent attach it to the object and lets the player reach
    // it through the receiver interface.
    struct Receiver : Component, AnimationEventReceiver {
        std::vector<std::string> got;
        void OnAnimationEvent(const AnimationEvent& e) override { got.push_back(e.functionName); }
    };
    auto* r = obj->AddComponent<Receiver>();
    auto clip = Slide(WrapMode::Once);
    // The empty callback leaves just the name to deliver. Fifteen frames make 0.25 s, enough to
    // pass 0.2 s once.
    clip->AddEvent({0.2f, "SetOnBlockLight", {}});
    anim->AddClip(clip);
    anim->Play("Slide");
    Frames(15);
    EXPECT_EQ(r->got, (std::vector<std::string>{"SetOnBlockLight"}));
}

TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirst) {
    anim->AddClip(Slide(WrapMode::Loop));
    auto other = std::make_shared<AnimationClip>("Rise", WrapMode::Loop);
    other->SetCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 1));
    anim->AddClip(other);
    anim->Play("Slide");
    Frames(10);
    anim->Play("Rise");
    EXPECT_FALSE(anim->IsPlaying("Slide"));
    // Slide has left x at about 1.67 by now. If it were still being sampled, x would move during
    // the next ten frames.
    float x = child->transform()->localPosition().x;
    Frames(10);
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, x);
    EXPECT_GT(obj->transform()->localPosition().y, 0);
    EXPECT_FALSE(anim->Play("Missing"));
}

TEST_F(AnimationTest, DrivesColoursLightsAndActivity) {
    auto* mr = child->AddComponent<MeshRenderer>();
    mr->SetMaterial(Material::Create(ShaderKind::Unlit, Color::White()));
    auto* light = child->AddComponent<Light>();
    auto* flag = GameObject::Create("Flag", obj->transform());
    auto clip = std::make_shared<AnimationClip>("DayNight", WrapMode::ClampForever);
    clip->SetColorCurve("Sun", "material._TintColor",
                        {{0, Color::White()}, {1, {0, 0, 0.5f, 0.5f}}});
    clip->SetColorCurve("", "ambientLight", {{0, Color::White()}, {1, Color::Black()}});
    clip->SetCurve("Sun", "light.intensity", AnimationCurve::Linear(0, 1, 1, 0));
    // For "active", 1 means on and 0 means off. The step falls at 0.4 s, so the flag is already
    // off when the test looks at 0.5 s.
    clip->SetCurve("Flag", "active", AnimationCurve({{0, 1}, {0.4f, 0}}, CurveInterpolation::Step));
    EXPECT_FALSE(clip->SetCurve("", "material._Color.w", {})) << "no such channel";
    anim->AddClip(clip);
    anim->Play("DayNight");
    Frames(30);
    // At the halfway point each channel is the mean of its two keys: red goes from 1 to 0 and
    // reads 0.5, while blue and alpha go from 1 to 0.5 and read 0.75.
    Color tint = mr->sharedMaterial()->GetColor("_TintColor");
    EXPECT_NEAR(tint.r, 0.5f, 1e-3);
    EXPECT_NEAR(tint.b, 0.75f, 1e-3);
    EXPECT_NEAR(tint.a, 0.75f, 1e-3);
    EXPECT_NEAR(RenderSettings::ambientLight.g, 0.5f, 1e-3);
    EXPECT_NEAR(light->intensity(), 0.5f, 1e-3);
    EXPECT_FALSE(flag->activeSelf());
}

TEST_F(AnimationTest, OneAxisOfRotationTurnsSmoothlyPastNinetyDegrees) {
    auto clip = std::make_shared<AnimationClip>("Spin", WrapMode::ClampForever);
    clip->SetCurve("Sun", "localEulerAngles.x", AnimationCurve::Linear(0, 0, 1, 180));
    // The y angle has its own constant curve, so two separate channels must combine into one
    // rotation while x sweeps through 90 degrees.
    clip->SetCurve("Sun", "localEulerAngles.y", AnimationCurve::Constant(0, 1, 30));
    anim->AddClip(clip);
    anim->Play("Spin");
    Frames(60);
    Quat expected = EulerToQuat({180, 30, 0});
    // Rotations are compared as quaternions because different Euler angles can describe the same
    // one. The absolute value is needed since q and -q are also the same rotation; 0.9999 leaves
    // room for about 1.6 degrees of error.
    EXPECT_GT(std::abs(glm::dot(child->transform()->localRotation(), expected)), 0.9999f);
}

}  // namespace
}  // namespace tg
