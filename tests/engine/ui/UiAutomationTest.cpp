/*
 * Runs small automation scripts against a live canvas and checks what they do to buttons and which
 * errors they report. Play advances a script from a per-frame hook while the fixture pumps frames,
 * then hands back the runner's error for the test to compare, next to the shared click counter.
 * The failure table sets up one obstacle per case and expects the click command to name the line,
 * the path and the reason. The remaining tests cover the screenshot command and the state dump's
 * view of the UI.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateDump.h"
#include "engine/core/App.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiFixture.h"

namespace tg {
namespace {

class UiScriptFixture : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ScriptRunner::RegisterBuiltins();
        RegisterUiAutomation();
        panel = Box("Panel", 0, 0, 750, 1334);
        button = MakeButton("Play", 275, 600, 200, 100, &clicks, panel);
    }
    void TearDown() override {
        App::Shutdown();  // a failed script asked the app to quit; start the next test clean
        UiFixture::TearDown();
    }
    // Plays a script to its end; returns its error (empty when it ran through).
    std::string Play(const std::string& script) {
        ScriptRunner runner;
        if (!runner.LoadText(script)) return runner.error();
        // The hook holds a reference to the local runner, so it has to be removed before this
        // function returns.
        int hook = App::AddHook(FramePhase::BeforeFrame, [&] { runner.Advance(); });
        // A script that never finishes runs out after 200 frames and fails the check below instead
        // of hanging the test.
        for (int i = 0; i < 200 && !runner.finished(); ++i) Frames(1);
        App::RemoveHook(hook);
        EXPECT_TRUE(runner.finished());
        return runner.error();
    }

    GameObject* panel = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(UiScriptFixture, ClickPressesAndReleasesThroughTheEventSystem) {
    int seenAfterFirst = -1;
    // Copies the click total at the moment its own line runs: 1 shows the first click was complete
    // by then, and -1 would mean the command never ran.
    ScriptRunner::Register("count", "count", [&](const std::vector<std::string>&) {
        seenAfterFirst = clicks;
        return ScriptRunner::Step::Done();
    });
    // By path, then by name anywhere; each click lands before the next line runs.
    EXPECT_EQ(Play("click Canvas/Panel/Play\ncount\nclick Play\nclick Play\n"), "");
    EXPECT_EQ(seenAfterFirst, 1);
    EXPECT_EQ(clicks, 3);
}

// One row of the failure table: arrange changes the scene, path is what the script clicks, and
// error is a fragment the message must contain. The name becomes part of the test's name, so it
// must be unique and alphanumeric.
struct ClickCase {
    const char* name;
    std::function<void(GameObject* canvas, GameObject* panel, Button* button)> arrange;
    const char* path;
    const char* error;
};

class ClickErrorTest : public UiScriptFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickErrorTest, StopsTheScriptNamingTheButton) {
    const ClickCase& c = GetParam();
    c.arrange(canvasObject, panel, button);
    std::string error = Play(std::string("frames 1\nclick ") + c.path + "\n");
    EXPECT_NE(error.find("script line 2: click"), std::string::npos) << error;
    EXPECT_NE(error.find(std::string("'") + c.path + "'"), std::string::npos) << error;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(clicks, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickErrorTest,
    ::testing::Values(
        ClickCase{"Absent", [](GameObject*, GameObject*, Button*) {}, "Canvas/Panel/Nope",
                  "no object"},
        ClickCase{"Inactive",
                  [](GameObject*, GameObject*, Button* b) { b->gameObject()->SetActive(false); },
                  "Canvas/Panel/Play", "hidden (inactive)"},
        ClickCase{"ParentInactive",
                  [](GameObject*, GameObject* p, Button*) { p->SetActive(false); },
                  "Canvas/Panel/Play", "hidden (inactive)"},
        ClickCase{"FadedOut",
                  [](GameObject*, GameObject* p, Button*) {
                      // The group sits on the panel, so the button is hidden through its parent
                      // while its own state is untouched.
                      p->AddComponent<CanvasGroup>()->SetAlphaValue(0);
                  },
                  "Canvas/Panel/Play", "hidden (faded out)"},
        ClickCase{"GroupNotInteractable",
                  [](GameObject*, GameObject* p, Button*) {
                      p->AddComponent<CanvasGroup>()->SetInteractable(false);
                  },
                  "Canvas/Panel/Play", "not interactable"},
        ClickCase{"NotInteractable",
                  [](GameObject*, GameObject*, Button* b) { b->SetInteractable(false); },
                  "Canvas/Panel/Play", "not interactable"},
        ClickCase{"Covered",
                  [](GameObject* canvas, GameObject*, Button*) {
                      // Created after the panel under the same canvas, so it is the later sibling
                      // and lies on top of the button.
                      GameObject* cover = GameObject::CreateUI("Popup", canvas->transform());
                      cover->rectTransform()->FillParent();
                      cover->AddComponent<Image>();
                  },
                  "Canvas/Panel/Play", "covered by 'Canvas/Popup'"},
        ClickCase{"NotAButton", [](GameObject*, GameObject*, Button*) {}, "Canvas/Panel",
                  "is not a button"},
        ClickCase{"OffScreen",
                  [](GameObject*, GameObject*, Button* b) {
                      b->gameObject()->rectTransform()->SetAnchoredPosition({2000, 600});
                  },
                  "Canvas/Panel/Play", "off screen"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScriptFixture, ScreenshotNeedsPixels) {
    std::string error = Play("screenshot " + (TempDir() / "shot.png").string() + "\n");
    EXPECT_NE(error.find("screenshot: a headless run has no pixels"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(TempDir() / "shot.png"));
}

TEST_F(UiScriptFixture, DumpListsCanvasesAndButtons) {
    // No parent is passed, so this button sits directly under the canvas, outside the panel
    // switched off below.
    Button* other = MakeButton("Settings", 10, 10, 80, 80, nullptr);
    other->SetInteractable(false);
    auto ui = StateDump::Build()["ui"];
    ASSERT_TRUE(ui.is_object()) << ui.dump();
    EXPECT_EQ(ui["canvases"][0]["path"], "Canvas");
    ASSERT_EQ(ui["buttons"].size(), 2u);
    EXPECT_EQ(ui["buttons"][0]["path"], "Canvas/Panel/Play");
    EXPECT_EQ(ui["buttons"][0]["interactable"], true);
    EXPECT_EQ(ui["buttons"][1]["path"], "Canvas/Settings");
    EXPECT_EQ(ui["buttons"][1]["interactable"], false);
    // A disabled button stays listed with interactable false, but one under an inactive panel
    // drops out, which leaves only Settings.
    panel->SetActive(false);
    EXPECT_EQ(StateDump::Build()["ui"]["buttons"].size(), 1u);
}

}  // namespace
}  // namespace tg
