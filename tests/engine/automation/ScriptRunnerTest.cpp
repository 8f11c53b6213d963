/*
 * Runs one-line scripts and reads the outcome from the runner's error text and exit code. A line
 * with a bad value still loads and is refused when it is run, whereas a path that cannot be read
 * as a script fails on loading. Both end with exit code 2. The built-in commands are registered in
 * SetUp, before a test makes its runner.
 */
#include "engine/automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineFixture.h"

namespace tg {
namespace {

class ScriptRunnerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ScriptRunner::RegisterBuiltins();
    }
};

struct Line {
    const char* name;
    const char* text;
    bool accepted;
};

// googletest finds this by argument type and shows the script line in its messages; without it,
// the struct would be printed as raw bytes.
void PrintTo(const Line& l, std::ostream* os) {
    *os << l.text;
}

class ScriptValueTest : public ScriptRunnerTest, public testing::WithParamInterface<Line> {};

// Values that would hang the run or feed it NaN stop the script at their line with status 2;
// the largest values a script could mean still run.
TEST_P(ScriptValueTest, NumbersMustBeFiniteAndWithinBounds) {
    ScriptRunner runner;
    ASSERT_TRUE(runner.LoadText(GetParam().text));
    // One step reaches the first line, so "wait 3600" only has to be accepted and is not sat out.
    runner.Advance();
    if (GetParam().accepted) {
        EXPECT_EQ(runner.error(), "");
    } else {
        EXPECT_EQ(runner.exitCode(), 2);
        // rfind from position 0 matches only at the start, so the message must open with the line
        // number.
        EXPECT_EQ(runner.error().rfind("script line 1: expected: ", 0), 0u) << runner.error();
    }
}

// Bounds are tested from both sides: 3600 s and 216000 frames pass, 3600.5 and 216001 do not.
// Coordinates may reach 100000 in either direction.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptValueTest,
    testing::Values(Line{"WaitInf", "wait inf", false}, Line{"WaitHuge", "wait 1e308", false},
                    Line{"WaitNan", "wait nan", false}, Line{"WaitNegative", "wait -1", false},
                    Line{"WaitPastBound", "wait 3600.5", false},
                    Line{"WaitAtBound", "wait 3600", true}, Line{"WaitZero", "wait 0", true},
                    Line{"FramesMaxInt", "frames 2147483647", false},
                    Line{"FramesPastBound", "frames 216001", false},
                    Line{"FramesNegative", "frames -1", false},
                    Line{"FramesAtBound", "frames 216000", true},
                    Line{"PointerNan", "pointer down nan nan", false},
                    Line{"PointerInf", "pointer down 10 inf", false},
                    Line{"PointerHuge", "pointer move -1e300 5", false},
                    Line{"PointerAtBound", "pointer down 100000 -100000", true},
                    Line{"TypeNothing", "type", false}, Line{"TypeEmpty", "type \"\"", false},
                    Line{"TypeWords", "type \"AB 12\"", true}),
    [](const testing::TestParamInfo<Line>& info) { return std::string(info.param.name); });

TEST_F(ScriptRunnerTest, AFolderOrMissingFileIsNoScript) {
    const struct {
        std::filesystem::path path;
        const char* says;
    } cases[] = {{TempDir(), "it is a folder"}, {TempDir() / "missing.txt", "cannot read script"}};
    for (const auto& c : cases) {
        // A new runner for each path keeps one failure from showing up in the next check.
        ScriptRunner runner;
        EXPECT_FALSE(runner.LoadFile(c.path.string())) << c.path;
        EXPECT_EQ(runner.exitCode(), 2);
        EXPECT_NE(runner.error().find(c.says), std::string::npos) << runner.error();
    }
}

}  // namespace
}  // namespace tg
