#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

std::size_t Count(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++n;
    return n;
}

// The start-up benchmark times launch to the line the game prints once its first frame of the
// world map is shown: the line comes once, after one frame, and the game then ends by itself,
// in a window and headless alike.
TEST(FirstFrame, ExitAfterFirstFramePrintsTheLineOnceAndEnds) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = asan ? asan : "";
    const auto dir = test::MakeTempDir("first-frame");
    for (const bool headless : {false, true}) {
        // Mesa's software renderer keeps memory past exit that the leak checker of a sanitized
        // build would report as ours; the headless run still has the game's own leaks checked.
        if (headless)
            setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
        else
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        std::vector<std::string> args{"--data-dir", (dir / "data").string(),
                                      "--exit-after-first-frame", "--dump",
                                      (dir / "d.json").string()};
        if (headless) args.insert(args.begin(), "--headless");
        const auto run = test::RunGame(args);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(Count(run.output, "first frame presented"), 1u) << run.output;
        const auto j = test::ReadJson(dir / "d.json");
        EXPECT_EQ(j["scene"], "WorldScene");
        EXPECT_EQ(j["frame"], 1) << (headless ? "headless" : "in a window");
    }
    // Without the option the line never shows.
    const auto run = test::RunScript(dir, "frames 2\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Count(run.output, "first frame presented"), 0u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tg
