#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tg
