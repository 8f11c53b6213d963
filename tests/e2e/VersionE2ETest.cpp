/*
 * Replays small git histories in temporary folders, runs the CMake stamp script on each and
 * compares the version in the header it writes with the expected one. It then checks that the
 * game, the server and GameVersion() agree with a stamp taken from the source tree. Both git and
 * cmake run as child processes through test::RunGame, given another program to start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/FileBytes.h"
#include "support/RunGame.h"
#include "world/DifficultySelectItemController.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// The version the build's stamp script gives for `source`, with `projectVersion` as the
// project's; empty when the script failed.
std::string StampedVersion(const fs::path& source, const std::string& projectVersion,
                           const fs::path& header) {
    // The definitions come before -P, because cmake gives a script only the variables set ahead of
    // it on the command line.
    const auto run =
        test::RunGame({"-DSOURCE_DIR=" + source.string(), "-DPROJECT_VERSION=" + projectVersion,
                       "-DOUTPUT=" + header.string(), "-P",
                       std::string(TG_SOURCE_DIR) + "/cmake/StampVersion.cmake"},
                      {}, TG_CMAKE_COMMAND);
    if (run.exitCode != 0) return {};
    const std::string text = test::ReadBytes(header);
    const auto open = text.find("TG_VERSION \"");
    if (open == std::string::npos) return {};
    // 12 is the length of the text searched for, opening quote included, so start is the first
    // character of the version. In TG_VERSION "1.2.0" the closing quote lies 5 characters further
    // on, and substr takes 1.2.0.
    const auto start = open + 12;
    return text.substr(start, text.find('"', start) - start);
}

// Runs git in `repo` with the space-separated `args`; what it printed, without the last newline.
std::string Git(const fs::path& repo, const std::string& args) {
    // Identity and signing are set on each call, so commits work on a machine with no git identity
    // and don't ask for a signing key.
    std::vector<std::string> all{
        "-C", repo.string(),         "-c", "user.name=Test", "-c", "user.email=test@example.org",
        "-c", "commit.gpgsign=false"};
    // Splits at single spaces with no quoting, so an argument can't hold a space: "commit -q -m
    // one" gives four arguments. For the last word find returns npos, and min cuts it to the size;
    // with npos itself, end + 1 would wrap to 0 and the loop would start over.
    for (std::size_t at = 0; at < args.size();) {
        const auto end = std::min(args.find(' ', at), args.size());
        all.push_back(args.substr(at, end - at));
        at = end + 1;
    }
    const auto run = test::RunGame(all, {}, "/usr/bin/git");
    EXPECT_EQ(run.exitCode, 0) << "git " << args << ": " << run.output;
    std::string out = run.output;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

struct StampCase {
    const char* name;
    const char* steps;     // git commands, one a line ("" for a folder outside git)
    const char* expected;  // "{hash}" stands for the short hash of the last commit
};

class VersionStamp : public ::testing::TestWithParam<StampCase> {
protected:
    void SetUp() override { dir = test::MakeTempDir("stamp"); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(VersionStamp, FollowsTheCheckout) {
    const StampCase& c = GetParam();
    const fs::path repo = dir / "repo";
    fs::create_directories(repo);
    std::string steps = c.steps;
    if (!steps.empty()) {
        Git(repo, "init -q");
        // Staged here so that a row's first commit has something in it, and so that a later "edit"
        // changes a tracked file.
        test::WriteBytes(repo / "file.txt", "first\n");
        Git(repo, "add file.txt");
    }
    for (std::size_t at = 0; at < steps.size();) {
        // The last step has no newline, so end is npos there; substr then takes the rest of the
        // text, and the loop stops once at is set to the size.
        const auto end = steps.find('\n', at);
        const std::string step = steps.substr(at, end - at);
        if (step == "edit")
            test::WriteBytes(repo / "file.txt", "changed\n");
        else
            Git(repo, step);
        at = end == std::string::npos ? steps.size() : end + 1;
    }
    std::string expected = c.expected;
    // The hash exists only after the steps have run, so it is filled in here and not in the table.
    if (const auto at = expected.find("{hash}"); at != std::string::npos)
        expected.replace(at, 6, Git(repo, "rev-parse --short HEAD"));
    // The header goes beside the repository, not into it, so that it can't count as a change in
    // the checkout being stamped.
    EXPECT_EQ(StampedVersion(repo, "9.8.7", dir / "TgVersion.h"), expected);
}

// The row names become part of the test names, so they must be unique and hold no spaces or
// dashes.
INSTANTIATE_TEST_SUITE_P(
    Checkouts, VersionStamp,
    ::testing::Values(
        StampCase{"OutsideGit", "", "9.8.7"},
        StampCase{"NoTagYet", "commit -q -m one", "9.8.7-g{hash}"},
        StampCase{"OnARelease", "commit -q -m one\ntag v1.2.0", "1.2.0"},
        StampCase{"PastARelease", "commit -q -m one\ntag v1.2.0\ncommit -q --allow-empty -m two",
                  "1.2.0-1-g{hash}"},
        StampCase{"EditedSinceARelease", "commit -q -m one\ntag v1.2.0\nedit", "1.2.0-dirty"},
        StampCase{"OnlyOtherTags", "commit -q -m one\ntag nightly", "9.8.7-g{hash}"}),
    [](const auto& info) { return std::string(info.param.name); });

// `--version` of both programs names the program and shows the stamp of the checkout they were
// built from, the same text the game's own screens show.
TEST(Version, PrintsTheStampTheScreensShow) {
    const auto dir = test::MakeTempDir("version");
    // Taken when the test runs, so it matches only while the programs were built from the tree in
    // its present state: a commit made since the build can fail the test until a rebuild.
    const std::string stamped = StampedVersion(TG_SOURCE_DIR, TG_PROJECT_VERSION, dir / "v.h");
    fs::remove_all(dir);
    ASSERT_FALSE(stamped.empty());
    EXPECT_EQ(DifficultySelectItemController::GameVersion(), stamped);
    const auto run = test::RunGame({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "terraglob " + stamped + "\n");
    const auto server = test::RunGame({"--version"}, {}, TG_SERVER_BIN);
    EXPECT_EQ(server.exitCode, 0);
    EXPECT_EQ(server.output, "terraglob-server " + stamped + "\n");
}

}  // namespace
}  // namespace tg
