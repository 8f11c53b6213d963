// The frame loop's pacing to the target frame rate, on a fake clock whose sleeps move it on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/FramePacer.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// A monotonic clock that only moves when a frame works or sleeps.
struct FakeClock {
    double now = 100.0;
    std::vector<double> sleeps;
    FramePacer::NowFn Now() {
        return [this] { return now; };
    }
    FramePacer::SleepFn Sleep() {
        return [this](double s) {
            sleeps.push_back(s);
            now += s;
        };
    }
};

// A window that presents at once (or after the display's refresh, when it syncs to it).
class FakeWindow final : public Window {
public:
    FakeWindow(bool headless, int vsyncRate) : _headless(headless), _vsync(vsyncRate) {}
    bool PollEvents() override { return true; }
    void Present() override {}
    bool IsHeadless() const override { return _headless; }
    int VsyncRate() const override { return _vsync; }

private:
    bool _headless;
    int _vsync;
};

TEST(FramePacerTest, FramesStartOnTheRatesGridWhateverTheirWork) {
    FakeClock clock;
    FramePacer pacer(clock.Now(), clock.Sleep());
    const double start = clock.now;
    const double work[] = {0.002, 0.010, 0.001, 0.015, 0.004, 0.0};
    for (double w : work) {
        clock.now += w;
        pacer.Wait(60);
    }
    // The end of the first frame sets the grid; every later frame ends a period after the last.
    EXPECT_NEAR(clock.now, start + work[0] + 5.0 / 60, 1e-9);
    EXPECT_EQ(clock.sleeps.size(), 5u);
}

TEST(FramePacerTest, ANewRateCountsFromTheNextFrame) {
    FakeClock clock;
    FramePacer pacer(clock.Now(), clock.Sleep());
    pacer.Wait(60);
    const double before = clock.now;
    pacer.Wait(30);
    EXPECT_NEAR(clock.now - before, 1.0 / 30, 1e-9);
    pacer.Wait(48);
    EXPECT_NEAR(clock.now - before, 1.0 / 30 + 1.0 / 48, 1e-9);
}

TEST(FramePacerTest, ALateFrameStartsANewGridInsteadOfRushing) {
    FakeClock clock;
    FramePacer pacer(clock.Now(), clock.Sleep());
    pacer.Wait(60);
    clock.now += 0.5;  // a stall of many frames
    pacer.Wait(60);
    const double resumed = clock.now;
    pacer.Wait(60);
    pacer.Wait(60);
    EXPECT_NEAR(clock.now - resumed, 2.0 / 60, 1e-9);
}

TEST(FramePacerTest, ASlowFrameIsMadeUpByTheNextOnes) {
    FakeClock clock;
    FramePacer pacer(clock.Now(), clock.Sleep());
    pacer.Wait(60);
    const double start = clock.now;
    clock.now += 1.5 / 60;  // half a period too long: no sleep after it
    pacer.Wait(60);
    EXPECT_TRUE(clock.sleeps.empty());
    pacer.Wait(60);  // the next frame has the half period left
    pacer.Wait(60);
    EXPECT_NEAR(clock.now - start, 3.0 / 60, 1e-9);
}

TEST(FramePacerTest, NoRateNoWait) {
    FakeClock clock;
    FramePacer pacer(clock.Now(), clock.Sleep());
    pacer.Wait(0);
    pacer.Wait(-1);
    EXPECT_TRUE(clock.sleeps.empty());
}

class FrameLoopPacingTest : public test::EngineFixture {
protected:
    void TearDown() override {
        App::Shutdown();
        App::SetFixedDeltaTime(std::nullopt);
        EngineFixture::TearDown();
    }
    // Runs the loop for `frames` frames (each doing 2 ms of work); `onFrame` runs first in each.
    void Run(int frames, const std::function<void(int)>& onFrame = {}) {
        int frame = 0;
        App::SetFrameClock(clock.Now(), clock.Sleep());
        App::AddHook(FramePhase::BeforeFrame, [&] {
            if (onFrame) onFrame(frame);
            clock.now += 0.002;
            if (++frame > frames) App::Quit(0);
        });
        App::Run();
    }
    FakeClock clock;
};

TEST_F(FrameLoopPacingTest, TheLoopSleepsOnlyWhereNothingElseHoldsTheRate) {
    const struct {
        const char* what;
        bool headless;
        bool fixedSteps;
        int vsync;
        int rate;
        bool sleeps;
    } cases[] = {
        {"headless, fixed steps", true, true, 0, 60, false},
        {"headless, real time", true, false, 0, 60, true},
        {"window without vsync", false, false, 0, 60, true},
        {"window without vsync, fixed steps", false, true, 0, 60, true},
        {"60 Hz vsync at 60", false, false, 60, 60, false},
        {"60 Hz vsync, as fast as it goes", false, false, 60, 0, false},
        {"144 Hz vsync at 60", false, false, 144, 60, true},
        {"60 Hz vsync at 48", false, false, 60, 48, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock.sleeps.clear();
        App::SetWindow(std::make_unique<FakeWindow>(c.headless, c.vsync));
        App::SetFixedDeltaTime(c.fixedSteps ? std::optional<double>(kDt) : std::nullopt);
        App::SetTargetFrameRate(c.rate);
        Run(5);
        EXPECT_EQ(!clock.sleeps.empty(), c.sleeps);
        if (c.sleeps) {
            ASSERT_EQ(clock.sleeps.size(), 4u) << "the first frame only starts the grid";
            EXPECT_NEAR(clock.sleeps.back(), 1.0 / c.rate - 0.002, 1e-9);
        }
        App::Shutdown();
    }
}

TEST_F(FrameLoopPacingTest, TheBackgroundAndASignalWaitingRunKeepToTheirRates) {
    const struct {
        const char* what;
        bool headless;
        bool background;
        bool freeRunning;
        int rate;  // the frames a second it keeps to
    } cases[] = {
        {"a 60 Hz window, minimised", false, true, true, App::kBackgroundFrameRate},
        {"headless fixed steps waiting for a signal", true, false, false, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock.sleeps.clear();
        App::SetWindow(std::make_unique<FakeWindow>(c.headless, c.headless ? 0 : 60));
        App::SetFixedDeltaTime(c.headless ? std::optional<double>(kDt) : std::nullopt);
        App::SetFreeRunning(c.freeRunning);
        if (c.background) App::SendApplicationPause(true);
        Run(4);
        ASSERT_EQ(clock.sleeps.size(), 3u);
        EXPECT_NEAR(clock.sleeps.back(), 1.0 / c.rate - 0.002, 1e-9);
        App::Shutdown();
        App::SetFreeRunning(true);
    }
}

TEST_F(FrameLoopPacingTest, ARateSetByTheGameTakesEffectAtOnce) {
    App::SetWindow(std::make_unique<FakeWindow>(true, 0));
    ASSERT_EQ(App::targetFrameRate(), 60);
    Run(4, [](int frame) {
        if (frame == 2) App::SetTargetFrameRate(30);
    });
    ASSERT_EQ(clock.sleeps.size(), 3u);
    EXPECT_NEAR(clock.sleeps[0], 1.0 / 60 - 0.002, 1e-9);
    EXPECT_NEAR(clock.sleeps[1], 1.0 / 30 - 0.002, 1e-9);
    EXPECT_NEAR(clock.sleeps[2], 1.0 / 30 - 0.002, 1e-9);
}

TEST_F(FrameLoopPacingTest, RealTimeFramesLastWhatTheClockSays) {
    App::SetWindow(std::make_unique<FakeWindow>(true, 0));
    // Each entry is the step of the frame before it (the hook runs before the new step).
    std::vector<double> steps;
    Run(5, [&](int) { steps.push_back(Time::unscaledDeltaTime()); });
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_NEAR(steps[4], 1.0 / 60, 1e-6);
    EXPECT_NEAR(steps[5], 1.0 / 60, 1e-6);
}

}  // namespace
}  // namespace tg
