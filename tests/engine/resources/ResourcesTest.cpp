/*
 * Checks how resource names become files: a name without its extension is looked up in a list of
 * root folders, in order, and the first folder that has it wins. The fixture writes two such
 * folders and one file beside them, so that a name or a link leading out of the roots would really
 * find something. Misses and refusals are read back from the debug log, which the tests treat as
 * part of the behaviour.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

class ResourcesTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        first = TempDir() / "first";
        second = TempDir() / "second";
        std::filesystem::create_directories(first / "Language");
        std::filesystem::create_directories(second / "Language");
        // Each stream is a temporary that closes at the end of its line, so the text is on disk
        // before a test reads it. The English file is in both folders with different text to show
        // which one was used; the Korean one is only in the second.
        std::ofstream(second / "Language" / "VELD_en.xml") << "second";
        std::ofstream(second / "Language" / "VELD_ko.xml") << "ko";
        std::ofstream(first / "Language" / "VELD_en.xml") << "first";
        // Lies outside both roots.
        std::ofstream(TempDir() / "secret.txt") << "outside";
        Resources::SetRoots({first, second});
    }
    std::filesystem::path first, second;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionFromTheFirstFolderThatHasIt) {
    EXPECT_EQ(Resources::LoadText("Language/VELD_en").value_or(""), "first");
    EXPECT_EQ(Resources::LoadText("Language/VELD_ko").value_or(""), "ko");
}

TEST_F(ResourcesTest, MissingLoadsNothingAndIsLoggedOnceForTheFoldersSearched) {
    // Counts the log lines naming the missing resource, to tell one report from two.
    const auto lines = [] {
        int n = 0;
        for (auto& l : Debug::RecentLines())
            if (l.find("Language/VELD_xx") != std::string::npos) ++n;
        return n;
    };
    EXPECT_FALSE(Resources::LoadText("Language/VELD_xx"));
    EXPECT_FALSE(Resources::LoadText("Language/VELD_xx"));
    EXPECT_EQ(lines(), 1);
    // Missing from other folders is reported again, once.
    Resources::SetRoots({second});
    EXPECT_FALSE(Resources::LoadText("Language/VELD_xx"));
    EXPECT_FALSE(Resources::LoadText("Language/VELD_xx"));
    EXPECT_EQ(lines(), 2);
}

TEST_F(ResourcesTest, PathsCannotLeaveTheResourceFolders) {
    // Starting in the first root, the second path goes down one folder and up two, which ends
    // beside the roots, where secret.txt does exist.
    for (const char* bad : {"../secret", "Language/../../secret", "/etc/passwd", ""})
        EXPECT_FALSE(Resources::LoadText(bad)) << bad;
}

TEST_F(ResourcesTest, LinksOutOfTheFolderAreRefusedLinksWithinItLoad) {
    namespace fs = std::filesystem;
    fs::create_directory_symlink(TempDir(), first / "link");
    fs::create_symlink(TempDir() / "secret.txt", first / "direct.txt");
    fs::create_symlink(first / "Language" / "VELD_en.xml", first / "alias.xml");
    // The name has no dots in it, so only looking at where the link leads can refuse it.
    EXPECT_FALSE(Resources::LoadText("link/secret"));
    EXPECT_FALSE(Resources::LoadText("direct"));
    EXPECT_TRUE(Debug::RecentContains("Refused resource path: link/secret"));
    EXPECT_EQ(Resources::LoadText("alias").value_or(""), "first");
}

TEST_F(ResourcesTest, RefusedPathsAreLoggedWithControlBytesEscaped) {
    // Written out raw, the line feed would make the rest look like a log entry of its own, and the
    // escape byte could steer a terminal. The log shows them as the text \x0a and \x1b instead.
    EXPECT_FALSE(Resources::LoadText("../x\nRefused resource path: forged\x1b[2J"));
    EXPECT_TRUE(
        Debug::RecentContains("Refused resource path: ../x\\x0aRefused resource path: "
                              "forged\\x1b[2J"));
    for (const auto& line : Debug::RecentLines())
        EXPECT_EQ(line.find_first_of("\n\x1b"), std::string::npos) << line;
}

}  // namespace
}  // namespace tg
