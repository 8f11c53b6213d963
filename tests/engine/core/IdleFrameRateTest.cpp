// The frame rate a screen drops to while the player leaves it alone.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/IdleFrameRate.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class IdleFrameRateTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        App::SetTargetFrameRate(48);
        owner = GameObject::Create("Screen");
        idle = owner->AddComponent<IdleFrameRate>();
    }
    void TearDown() override {
        App::SetTargetFrameRate(60);
        EngineFixture::TearDown();
    }
    // Frames until the quiet time has passed, and a little more.
    void StayQuiet() { RunFor(IdleFrameRate::kQuietSeconds + 0.1); }
    GameObject* owner = nullptr;
    IdleFrameRate* idle = nullptr;
};

// Left alone the screen drops to the idle rate; a key, a press or a running tween gives the
// screen's own rate back at once, and the quiet time starts again after it.
TEST_F(IdleFrameRateTest, QuietDropsTheRateAndAnyActivityGivesItBack) {
    RunFor(IdleFrameRate::kQuietSeconds - 0.5);
    EXPECT_EQ(App::targetFrameRate(), 48) << "not quiet long enough yet";
    StayQuiet();
    EXPECT_TRUE(idle->idle());
    EXPECT_EQ(App::targetFrameRate(), IdleFrameRate::kIdleRate);

    struct Case {
        const char* name;
        std::function<void()> start, end;
    };
    const Case cases[] = {
        {"key", [] { Input::FeedKey(KeyCode::RightArrow, true); },
         [] { Input::FeedKey(KeyCode::RightArrow, false); }},
        {"press",
         [] {
             Input::FeedPointerDown({10, 10});
         },
         [] {
             Input::FeedPointerUp({10, 10});
         }},
        {"tween",
         [this] {
             Tween::Move(owner->transform(), {1, 0, 0}, 0.5f);
         },
         [this] { RunFor(0.5); }},
    };
    for (const Case& c : cases) {
        c.start();
        Frames(1);
        EXPECT_FALSE(idle->idle()) << c.name;
        EXPECT_EQ(App::targetFrameRate(), 48) << c.name;
        c.end();
        Frames(1);
        EXPECT_EQ(App::targetFrameRate(), 48) << c.name << ": the quiet time starts again";
        StayQuiet();
        EXPECT_EQ(App::targetFrameRate(), IdleFrameRate::kIdleRate) << c.name;
    }
}

// Leaving the screen (its object destroyed with the scene) gives the rate back.
TEST_F(IdleFrameRateTest, LeavingTheScreenGivesTheRateBack) {
    StayQuiet();
    ASSERT_EQ(App::targetFrameRate(), IdleFrameRate::kIdleRate);
    Destroy(owner);
    Frames(1);
    EXPECT_EQ(App::targetFrameRate(), 48);
}

}  // namespace
}  // namespace tg
