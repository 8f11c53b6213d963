/*
 * Checks sequences, coroutines that belong to a component and pause on waits, against a simulated
 * clock. The component below provides small sequences that write what they reach, or when, into
 * its own lists; the tests start them by name, run frames and compare the lists. A sequence runs
 * at once up to its first wait, and after that the frames resume it. The rest concerns how one
 * ends: by itself, by name, by an exception, or with the object that owns it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/sequence/SequenceScheduler.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    std::vector<double> times;

    // Notes the game time at the start and after each wait, so three entries mean that it ran to
    // its end.
    Sequence Waits(float a, float b) {
        times.push_back(Time::time());
        co_await Wait(a);
        times.push_back(Time::time());
        co_await Wait(b);
        times.push_back(Time::time());
    }
    Sequence Frames() {
        log.push_back("f" + std::to_string(Time::frameCount()));
        co_await NextFrame();
        log.push_back("f" + std::to_string(Time::frameCount()));
        co_await EndOfFrame();
        log.push_back("end" + std::to_string(Time::frameCount()));
    }
    Sequence Inner() {
        log.push_back("inner-start");
        co_await Wait(0.1f);
        log.push_back("inner-end");
    }
    Sequence Outer() {
        log.push_back("outer-start");
        // Awaiting another sequence holds this one back until the inner one has finished, its own
        // waits included.
        co_await Inner();
        log.push_back("outer-end");
    }
    Sequence Forever() {
        while (true) {
            log.push_back("tick");
            co_await Wait(0.1f);
        }
    }
    Sequence Throws() {
        // The wait comes first so that the exception is thrown on a later frame and not inside
        // StartSequence.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class SequenceTest : public test::EngineFixture {
protected:
    Runner* r = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        r = GameObject::Create("R")->AddComponent<Runner>();
    }
};

TEST_F(SequenceTest, WaitsAddUpToGameTimeAtFixedSteps) {
    r->StartSequence("Waits", r->Waits(0.25f, 0.5f));
    RunFor(1.0);
    ASSERT_EQ(r->times.size(), 3u);
    // Half a step of slack: a wait that ended one whole frame early or late would fail.
    EXPECT_NEAR(r->times[1] - r->times[0], 0.25, kDt * 0.5 + 1e-9);
    // Measured from the start, so that an error in the first wait cannot be added to the second
    // unseen.
    EXPECT_NEAR(r->times[2] - r->times[0], 0.75, kDt * 0.5 + 1e-9);
    EXPECT_FALSE(r->IsSequenceRunning("Waits"));
}

TEST_F(SequenceTest, WaitsFollowTheTimeScale) {
    Time::SetTimeScale(0.0f);
    r->StartSequence("Waits", r->Waits(0.1f, 0.1f));
    Frames(30);
    // The one entry is from the start; with a time scale of 0 the 30 frames add nothing to the
    // wait.
    EXPECT_EQ(r->times.size(), 1u);  // paused game time
    Time::SetTimeScale(1.0f);
    RunFor(0.3);
    EXPECT_EQ(r->times.size(), 3u);
}

TEST_F(SequenceTest, NextFrameAndEndOfFrame) {
    Frames(1);
    r->StartSequence("Frames", r->Frames());  // runs at once, up to its first wait
    ASSERT_EQ(r->log.size(), 1u);
    Frames(1);
    // f1 is written by StartSequence itself. The next frame resumes the sequence and also reaches
    // its own end, so f2 and end2 carry the same number.
    EXPECT_EQ(r->log, (std::vector<std::string>{"f1", "f2", "end2"}));
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndFirst) {
    r->StartSequence("Outer", r->Outer());
    RunFor(0.2);
    EXPECT_EQ(r->log,
              (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
}

TEST_F(SequenceTest, StopByNameLeavesOthersRunning) {
    r->StartSequence("A", r->Forever());
    r->StartSequence("B", r->Waits(0.1f, 0.1f));
    r->StopSequence("A");
    EXPECT_FALSE(r->IsSequenceRunning("A"));
    EXPECT_TRUE(r->IsSequenceRunning("B"));
    RunFor(0.5);
    // The single tick was written when A started, before it was stopped.
    EXPECT_EQ(r->log, (std::vector<std::string>{"tick"}));
    EXPECT_EQ(r->times.size(), 3u);
}

TEST_F(SequenceTest, EndsWithItsOwnerAndNeverResumesAfterDestroy) {
    r->StartSequence("A", r->Forever());
    RunFor(0.25);
    // Copied now, because the runner and its log are gone once the object is destroyed.
    auto ticks = r->log.size();
    Destroy(r->gameObject());
    Frames(1);
    EXPECT_EQ(SequenceScheduler::Count(), 0);
    RunFor(0.5);  // would touch freed memory under ASan if resumed
    // Ticks at about 0, 0.1 and 0.2 s: the sequence was really running before its owner went.
    EXPECT_GE(ticks, 3u);
}

TEST_F(SequenceTest, EndsWhenItsObjectIsDeactivated) {
    r->StartSequence("A", r->Forever());
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(r->IsSequenceRunning("A"));
    r->gameObject()->SetActive(true);
    RunFor(0.5);
    // Again the one tick from the start.
    EXPECT_EQ(r->log.size(), 1u);  // not restarted by activation
}

TEST_F(SequenceTest, CannotStartOnAnInactiveObject) {
    r->gameObject()->SetActive(false);
    r->StartSequence("A", r->Forever());
    // Calling Forever only creates the sequence; its body has not run, so a refused start leaves
    // no tick.
    EXPECT_TRUE(r->log.empty());
    EXPECT_TRUE(Debug::RecentContains("couldn't be started"));
}

TEST_F(SequenceTest, AFailingSequenceIsLoggedAndEnds) {
    r->StartSequence("T", r->Throws());
    Frames(3);
    EXPECT_FALSE(r->IsSequenceRunning("T"));
    EXPECT_TRUE(Debug::RecentContains("boom"));
}

}  // namespace
}  // namespace tg
