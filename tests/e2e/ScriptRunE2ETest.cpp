/*
 * Exercises the script commands and command line options that drive the program: preferences,
 * time, input, error messages, exit codes and one rendered picture. Script tests write a few
 * commands, run the program on them and usually read back the JSON it dumped, so the dump has to
 * come after the commands whose effect it shows. Exit code 2 stands for a script that cannot be
 * run or an unknown gallery country, while 1 from the gallery is taken to mean that nothing can be
 * drawn on this machine.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

// Every test gets a folder of its own, deleted afterwards; two runs inside one test share it, and
// with it the stored preferences.
class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override { dir = test::MakeTempDir("e2e"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(ScriptRun, PrefWaitDumpGivesTheState) {
    auto dump = dir / "state.json";
    auto run = test::RunScript(dir,
                               "# prepare a save\npref int X 5\npref string Name \"two words\"\n"
                               "pref float F 0.5\nwait 1\nframes 3\ndump " +
                                   dump.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto j = test::ReadJson(dump);
    ASSERT_FALSE(j.is_discarded()) << run.output;
    EXPECT_EQ(j["prefs"]["X"], 5);
    EXPECT_EQ(j["prefs"]["Name"], "two words");
    EXPECT_EQ(j["prefs"]["F"], 0.5);
    // One second is 60 steps of 1/60 s and three more frames follow, giving 63 frames and 1.05 s;
    // the pref and dump lines add none. The tolerance allows for rounding, as 1/60 has no exact
    // binary value.
    EXPECT_NEAR(j["time"].get<double>(), 1.0 + 3.0 / 60.0, 1e-6);
    EXPECT_EQ(j["frame"], 63);
    EXPECT_TRUE(j["scene"].is_string());
    EXPECT_TRUE(j["log"].is_array());
    EXPECT_TRUE(j["analytics"].is_array());
}

TEST_F(ScriptRun, PreferencesSurviveIntoTheNextRun) {
    ASSERT_EQ(test::RunScript(dir, "pref int Kept 42\nquit\n").exitCode, 0);
    auto dump = dir / "second.json";
    // This script sets nothing, so the 42 can only come from what the first run stored.
    auto run = test::RunScript(dir, "dump " + dump.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(test::ReadJson(dump)["prefs"]["Kept"], 42);
}

TEST_F(ScriptRun, InputAndBackgroundCommandsRun) {
    auto dump = dir / "s.json";
    auto run = test::RunScript(dir,
                               "key Escape\nkey Up down\nkey Up up\npointer down 375 600\n"
                               "pointer move 300 680\npointer up 300 680\nbackground\ndump " +
                                   dump.string() + "\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto j = test::ReadJson(dump);
    // Escape without down or up is a press and a release, so two steps: 2 + 1 + 1 for the keys, 3
    // for the pointer and 2 for the background make 9.
    EXPECT_EQ(j["frame"], 9);  // each input step is one frame; background is two
    EXPECT_NE(j["log"].dump().find("Application paused"), std::string::npos);
}

TEST_F(ScriptRun, BadLinesStopWithStatusTwoNamingTheLine) {
    struct Case {
        const char* script;
        const char* expected;
    } cases[] = {
        {"wait 1\nbogus 3\n", "script line 2: unknown command 'bogus'"},
        {"\n# note\nwait soon\n", "script line 3: expected: wait SECONDS"},
        {"pref int X five\n", "script line 1: not an integer: 'five'"},
        {"pref bool X 1\n", "script line 1: expected: pref int|float|string KEY VALUE"},
        {"key Nope\n", "script line 1: unknown key 'Nope'"},
        {"frames 1\npointer down 1\n", "script line 2: expected: pointer down|move|up X Y"},
        {"dump \"unclosed\n", "script line 1: unclosed quote"},
        {"dump /nonexistent-folder/x.json\n", "script line 1: cannot write"},
    };
    for (auto& c : cases) {
        auto run = test::RunScript(dir, c.script);
        EXPECT_EQ(run.exitCode, 2) << c.script;
        // Only part of the output is compared, so other text printed around the message does not
        // matter.
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.script << "\n" << run.output;
    }
}

TEST_F(ScriptRun, CommandLineIsChecked) {
    EXPECT_EQ(test::RunGame({"--version"}).exitCode, 0);
    EXPECT_NE(test::RunGame({"--headless", "--clock", "yesterday"}).exitCode, 0);
    EXPECT_NE(test::RunGame({"--headless", "--size", "big"}).exitCode, 0);
    EXPECT_NE(test::RunGame({"--headless", "--no-such-flag"}).exitCode, 0);
    // The folder is new and nothing writes missing.txt, so the script is certain to be absent.
    auto run = test::RunGame({"--headless", "--script", (dir / "missing.txt").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("cannot read script"), std::string::npos);
}

TEST_F(ScriptRun, PinnedClockAndSeedMakeRunsRepeatable) {
    auto a = dir / "a.json";
    // At half a second a step, wait 2 takes 4 frames. Since 0.5 is exact in binary, the time can
    // be compared without the wider tolerance used for 1/60.
    auto run = test::RunScript(dir, "wait 2\ndump " + a.string() + "\n",
                               {"--clock", "2026/12/22 18:59:59", "--fixed-dt", "0.5"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto j = test::ReadJson(a);
    EXPECT_EQ(j["frame"], 4);
    EXPECT_DOUBLE_EQ(j["time"].get<double>(), 2.0);
}

}  // namespace
}  // namespace tg

namespace tg {
namespace {

TEST(GalleryRun, WritesAPictureOrRefusesAnUnknownCountry) {
    auto dir = test::MakeTempDir("gallery");
    // The name must be refused with 2 even where drawing is impossible, so this check comes before
    // the one that may skip the test.
    EXPECT_EQ(test::RunGame({"--gallery", "Atlantis", (dir / "x.png").string()}).exitCode, 2);
    auto file = dir / "usa.png";
    // Mesa's software renderer keeps memory past exit that the leak checker of a sanitized
    // build would report as ours; the game's own leaks are checked by the headless tests.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    auto run = test::RunGame({"--gallery", "USA", file.string()});
    if (run.exitCode == 1) GTEST_SKIP() << "no off-screen GL here: " << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_GT(std::filesystem::file_size(file), 10000u);  // a real picture, not an empty frame
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tg
