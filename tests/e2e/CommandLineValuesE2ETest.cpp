#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

class CommandLineValues : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::MakeTempDir("cli");
        std::ofstream(dir / "quit.txt") << "quit\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The program on a script that only quits, with `args` added.
    test::GameRun Run(std::vector<std::string> args) {
        std::vector<std::string> all{"--headless"};
        all.insert(all.end(), args.begin(), args.end());
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
            all.insert(all.end(), {"--data-dir", (dir / "data").string()});
        if (std::find(args.begin(), args.end(), "--script") == args.end())
            all.insert(all.end(), {"--script", (dir / "quit.txt").string()});
        return test::RunGame(all);
    }
    std::filesystem::path dir;
};

// Values that would hang the run, poison game time or quietly use the player's real save are
// refused with a line naming the option and status 2; the edges a player could mean still run.
TEST_F(CommandLineValues, OutOfBoundValuesAreRefusedWithStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* says;  // empty: the run is accepted
    };
    const Case cases[] = {
        {{"--fixed-dt", "nan"}, "--fixed-dt: expected seconds"},
        {{"--fixed-dt", "inf"}, "--fixed-dt: expected seconds"},
        {{"--fixed-dt", "1e-9"}, "--fixed-dt: expected seconds"},
        {{"--fixed-dt", "0"}, "--fixed-dt: expected seconds"},
        {{"--fixed-dt", "1.5"}, "--fixed-dt: expected seconds"},
        {{"--fixed-dt", "0.001"}, ""},
        {{"--fixed-dt", "1"}, ""},
        {{"--seed", "-1"}, "--seed: expected a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number"},
        {{"--seed", "1e3"}, "--seed: expected a whole number"},
        {{"--seed", "18446744073709551615"}, ""},
        {{"--data-dir", ""}, "--data-dir: expected a folder"},
        {{"--script", ""}, "--script: expected a file"},
        {{"--script", "."}, "it is a folder"},
    };
    for (const Case& c : cases) {
        const std::string name = c.args[0] + " \"" + c.args[1] + "\"";
        const auto run = Run(c.args);
        if (*c.says == '\0') {
            EXPECT_EQ(run.exitCode, 0) << name << "\n" << run.output;
        } else {
            EXPECT_EQ(run.exitCode, 2) << name << "\n" << run.output;
            EXPECT_NE(run.output.find(c.says), std::string::npos) << name << "\n" << run.output;
        }
    }
}

// Every usage error ends with one line naming the option and status 2.
TEST_F(CommandLineValues, UsageErrorsExitTwoNamingTheOption) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--aa", "20"}, "--aa"},
        {{"--aa", "many"}, "--aa"},
        {{"--size", "0x10"}, "--size"},
        {{"--size", "wide"}, "--size"},
        {{"--gallery", "Egypt"}, "--gallery"},
        {{"--clock", "tomorrow"}, "--clock"},
    };
    for (const auto& [args, names] : cases) {
        const auto run = Run(args);
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(names), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST(CommandLineHelp, ListsTheEnvironmentKeysPadAndFiles) {
    const auto run = test::RunGame({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* part :
         {"--gallery COUNTRY FILE ", "TERRAGLOB_BACKUP_URL", "XDG_DATA_HOME", "Shift+Tab",
          "1, 2, 3, 4", "left shoulder", "prefs.sqlite", "window.json", "Exit status"})
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
    EXPECT_EQ(run.output.find("x 2"), std::string::npos) << run.output;
}

// Headless without a script, the program keeps to the frame rate until a signal ends it (game
// time then follows the wall clock; as fast as it goes, it would run far ahead).
TEST(HeadlessRun, WithoutAScriptRunsAtTheFrameRateUntilTerminated) {
    const auto dir = test::MakeTempDir("headless-signal");
    const auto dump = dir / "end.json";
    const auto run = test::RunGame(
        {"--headless", "--data-dir", (dir / "data").string(), "--dump", dump.string()}, {},
        TG_TERRAGLOB_BIN, 2.0);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const auto j = test::ReadJson(dump);
    ASSERT_FALSE(j.is_discarded()) << run.output;
    EXPECT_GT(j["time"].get<double>(), 0.1) << "it ran";
    EXPECT_LT(j["time"].get<double>(), 6.0) << "it ran ahead of the wall clock";
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tg
