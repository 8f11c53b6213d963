// The desktop's devices through the binary, headless: a game controller, a finger and a
// resized window play a game as the script commands drive them.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

TEST(DeviceCommandsE2ETest, APadAFingerAndAResizePlayAGame) {
    const auto dir = test::MakeTempDir("e2e-devices");
    const auto first = dir / "first.json", swiped = dir / "swiped.json", last = dir / "last.json";
    // Right, then Left and Right again: after a swipe its opposite always moves the blocks.
    auto run = test::RunScript(dir,
                               "pref int IsTutorialClear 1\n"
                               "wait 2\n"
                               "pad DpadRight\nwait 1\n"
                               "dump " +
                                   first.string() +
                                   "\n"
                                   "pad stick -0.9 0\npad stick -0.7 0.1\npad stick 0 0\nwait 1\n"
                                   "resize 1334 750\n"
                                   "finger down 667 375\nfinger move 690 400\nfinger move 720 430\n"
                                   "finger move 760 470\nfinger up 760 470\nwait 1\n"
                                   "dump " +
                                   swiped.string() +
                                   "\n"
                                   "pad LeftShoulder\nwait 1\n"
                                   "pad B\nwait 1\n"
                                   "dump " +
                                   last.string() + "\n",
                               {"--scene", "InGameScene"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto a = test::ReadJson(first), b = test::ReadJson(swiped), c = test::ReadJson(last);
    ASSERT_FALSE(a.is_discarded() || b.is_discarded() || c.is_discarded()) << run.output;
    const auto snapshots = [](const nlohmann::json& j) {
        return j["snapshots"]["_prevRideIndexList"].size();
    };
    EXPECT_EQ(snapshots(b), snapshots(a) + 2) << "one swipe for the stick's push, one for the drag";
    EXPECT_EQ(snapshots(c), snapshots(b) - 1) << "the left shoulder undoes";
    EXPECT_EQ(c["screen"]["width"], 1334);
    EXPECT_EQ(c["screen"]["height"], 750);
    EXPECT_NE(c["panels"].dump().find("InGamePauseUI"), std::string::npos) << "B is the back key";

    // A bad device line stops the script naming it.
    for (const char* bad :
         {"pad Z\n", "pad stick 2 0\n", "finger press 1 2\n", "resize 0 10\n", "resize 100\n"}) {
        auto refused = test::RunScript(dir, bad);
        EXPECT_EQ(refused.exitCode, 2) << bad;
        EXPECT_NE(refused.output.find("line 1"), std::string::npos) << refused.output;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tg
