// Every screen opens with its primary button focused, and Return presses it: the sign-in
// screen and its question, the settings, the missions, the gifts, and in a game the pause panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

// What opens a screen, the button that must have the focus then, and the screens open once
// Return has pressed it.
struct Opening {
    std::string open;
    std::string focus;
    std::vector<std::string> panelsAfter;
};

class PopupFocusRun : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("popup-focus"); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the openings in turn, each followed by Return, and checks the dumps.
    void Check(const std::string& prologue, const std::vector<Opening>& openings,
               const std::vector<std::string>& args) {
        std::string script = prologue;
        for (std::size_t i = 0; i < openings.size(); ++i) {
            const std::string at = (dir / ("open" + std::to_string(i) + ".json")).string();
            const std::string after = (dir / ("after" + std::to_string(i) + ".json")).string();
            script += openings[i].open + "\nwait 1\ndump " + at + "\nkey Return\nwait 1\ndump " +
                      after + "\n";
        }
        const test::GameRun run = test::RunScript(dir, script, args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (std::size_t i = 0; i < openings.size(); ++i) {
            SCOPED_TRACE(openings[i].open);
            const auto at = test::ReadJson(dir / ("open" + std::to_string(i) + ".json"));
            const auto after = test::ReadJson(dir / ("after" + std::to_string(i) + ".json"));
            ASSERT_FALSE(at.is_discarded() || after.is_discarded()) << run.output;
            EXPECT_EQ(at["ui"]["focus"], openings[i].focus);
            EXPECT_EQ(after["panels"], nlohmann::json(openings[i].panelsAfter));
        }
    }
    std::filesystem::path dir;
};

TEST_F(PopupFocusRun, OnTheMap) {
    const std::string main = "WorldMainCanvas/WorldMainUI/";
    Check("",
          {
              {"wait 0.5", "LogInCanvas/LogInUI/Card/GuestLogInButton", {"LogInUI", "PopupUI"}},
              // The question's OK is "Play as Guest".
              {"wait 0.1", "PopupUI/PopupUI/Card/OkButton", {}},
              {"wait 4\nclick " + main + "TopUIAnchor/SettingButton",
               "PanelUI/SettingUI/Card/CloseButton",
               {}},
              {"click " + main + "BottomUIAnchor/MissionButton",
               "PanelUI/MissionUI/Card/OkButton",
               {}},
              {"click " + main + "BottomUIAnchor/AdGiftButton",
               "PanelUI/GiftUI/Card/CloseButton",
               {}},
          },
          {"--clock", "2026/12/25 14:00:00"});
}

TEST_F(PopupFocusRun, InAGame) {
    Check("pref int IsTutorialClear 1\nwait 1\n",
          {{"key Escape", "PanelUI/InGamePauseUI/Card/CloseButton", {}}},
          {"--scene", "InGameScene", "--country", "Egypt"});
}

}  // namespace
}  // namespace tg
