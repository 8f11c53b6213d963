#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"
#include "support/EngineFixture.h"
#include "support/FileBytes.h"
#include "support/RunGame.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

const std::string kAppId = "org.brimvale.terraglob";

// This build installed once into a temporary prefix, as a packager would.
class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix = test::MakeTempDir("install");
        installRun = test::RunGame({"--install", TG_BUILD_DIR, "--prefix", prefix.string()}, {},
                                   TG_CMAKE_COMMAND);
    }
    static void TearDownTestSuite() { fs::remove_all(prefix); }
    void SetUp() override {
        ASSERT_EQ(installRun.exitCode, 0) << installRun.output;
        dir = test::MakeTempDir("installed-run");
    }
    void TearDown() override { fs::remove_all(dir); }

    // The names in a folder, for comparing before and after a run.
    static std::set<std::string> Listing(const fs::path& folder) {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.insert(fs::relative(entry.path(), folder).string());
        return names;
    }

    static inline fs::path prefix;
    static inline test::GameRun installRun;
    fs::path dir;
};

// Run from another folder with no option naming its resources, the installed program finds its
// texts and sounds, writes its log to the state folder and nothing beside itself.
TEST_F(Install, TheInstalledGameFindsItsResourcesAndWritesNothingBesideItself) {
    const auto before = Listing(prefix);
    const fs::path dump = dir / "state.json", script = dir / "script.txt";
    std::ofstream(script) << "wait 1\ndump " << dump.string() << "\n";
    const auto run = test::RunGame(
        {"--headless", "--data-dir", (dir / "data").string(), "--script", script.string()},
        dir / "state", prefix / "games" / "terraglob");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("Resource not found"), std::string::npos) << run.output;

    const auto state = test::ReadJson(dump);
    ASSERT_FALSE(state.is_discarded()) << run.output;
    bool music = false;
    for (const auto& sound : state["sounds"]) music |= sound["clip"] == "lobby_bgm";
    EXPECT_TRUE(music) << state["sounds"].dump();
    EXPECT_EQ(state["scene"], "WorldScene");

    EXPECT_EQ(Listing(prefix), before);
    EXPECT_NE(test::ReadBytes(dir / "state" / "brimvale" / "terraglob" / "terraglob.log")
                  .find("app_lanched"),
              std::string::npos);
}

TEST_F(Install, DesktopEntryAndMetainfoPassTheValidators) {
    const fs::path share = prefix / "share";
    const auto desktop = test::RunGame({(share / "applications" / (kAppId + ".desktop")).string()},
                                       {}, "/usr/bin/desktop-file-validate");
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "");
    const auto metainfo = test::RunGame(
        {"validate", "--no-net", (share / "metainfo" / (kAppId + ".metainfo.xml")).string()}, {},
        "/usr/bin/appstreamcli");
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output;
}

// Each package's files where Debian's policy puts them: the game in games/ with its data under
// share/games, the server in sbin/ with its unit naming the installed program; manual pages
// compressed, a copyright and a changelog for each, the server's defaults file in etc/.
TEST_F(Install, GameAndServerLieWherePolicyPutsThem) {
    const fs::path share = prefix / "share";
    for (const fs::path& file :
         {prefix / "games" / "terraglob",
          share / "games" / "terraglob" / "Language" / "VELD_en.xml",
          prefix / "sbin" / "terraglob-server", share / "man" / "man6" / "terraglob.6.gz",
          share / "man" / "man8" / "terraglob-server.8.gz",
          share / "doc" / "terraglob" / "copyright", share / "doc" / "terraglob" / "changelog.gz",
          share / "doc" / "terraglob-server" / "copyright",
          share / "doc" / "terraglob-server" / "changelog.gz",
          prefix / "etc" / "default" / "terraglob-server"}) {
        EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }
    EXPECT_FALSE(fs::exists(prefix / "bin")) << "nothing in bin/";
    const std::string unit =
        test::ReadBytes(prefix / "lib" / "systemd" / "system" / "terraglob-server.service");
    // The unit names the program where the configured prefix puts it.
    EXPECT_NE(unit.find("/sbin/terraglob-server \\\n"), std::string::npos) << unit;
    EXPECT_NE(unit.find("ExecStart="), std::string::npos) << unit;
}

// The desktop entry's comment and the metainfo's summary, description paragraphs and list
// items come in every language the game speaks (its text tables), and the metainfo names each
// way to play.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        ++n;
    return n;
}

TEST_F(Install, DesktopEntryAndMetainfoSpeakEveryLanguageOfTheGame) {
    const fs::path share = prefix / "share";
    const std::string entry = test::ReadBytes(share / "applications" / (kAppId + ".desktop"));
    const std::string metainfo = test::ReadBytes(share / "metainfo" / (kAppId + ".metainfo.xml"));
    int languages = 0;
    for (const auto& table : fs::directory_iterator(share / "games" / "terraglob" / "Language")) {
        std::string lang = table.path().stem().string().substr(std::string("VELD_").size());
        if (lang == "en") continue;  // the untranslated lines
        if (lang == "zh") lang = "zh_CN";
        ++languages;
        SCOPED_TRACE(lang);
        EXPECT_NE(entry.find("\nComment[" + lang + "]="), std::string::npos);
        const std::string tag = " xml:lang=\"" + lang + "\">";
        EXPECT_NE(metainfo.find("<summary" + tag), std::string::npos);
        // As many translated paragraphs and items as the English ones (the game's description,
        // not the release notes after it).
        const std::string description = metainfo.substr(0, metainfo.find("</description>"));
        EXPECT_EQ(Count(description, "<p" + tag), Count(description, "<p>"));
        EXPECT_EQ(Count(description, "<li" + tag), Count(description, "<li>"));
    }
    EXPECT_EQ(languages, 7);
    for (const char* control : {"pointing", "keyboard", "touch", "gamepad"})
        EXPECT_NE(metainfo.find(std::string("<control>") + control + "</control>"),
                  std::string::npos)
            << control;
}

// Every size of the icon theme, drawn from the game's art: a real picture in a rounded square
// with clear corners, under the name the desktop entry asks for.
TEST_F(Install, IconsComeInEveryThemeSize) {
    const std::string entry =
        test::ReadBytes(prefix / "share" / "applications" / (kAppId + ".desktop"));
    ASSERT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos) << entry;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const auto icon = PngCodec::Load(prefix / "share" / "icons" / "hicolor" / folder / "apps" /
                                         (kAppId + ".png"));
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width(), size);
        EXPECT_EQ(icon->height(), size);
        ASSERT_EQ(icon->format(), TextureFormat::RGBA32);
        // The corners are rounded off (at 16 pixels the curve still brushes the corner pixel).
        EXPECT_LT(icon->GetPixel(0, 0).a, 0.2f);
        EXPECT_LT(icon->GetPixel(size - 1, size - 1).a, 0.2f);
        EXPECT_EQ(icon->GetPixel(size / 2, size / 2).a, 1.0f);
        // The landmark stands out from the sky: a flat or black square means nothing was drawn.
        std::set<std::uint32_t> colours;
        for (int y = size / 4; y < size * 3 / 4; ++y)
            for (int x = size / 4; x < size * 3 / 4; ++x) {
                const Color c = icon->GetPixel(x, y);
                colours.insert(std::uint32_t(c.r * 255) << 16 | std::uint32_t(c.g * 255) << 8 |
                               std::uint32_t(c.b * 255));
            }
        EXPECT_GE(colours.size(), 8u);
    }
}

}  // namespace
}  // namespace tg
