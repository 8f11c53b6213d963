#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace tg {
namespace {

// The shell on its own, headless: pop-up, music and a language switch through the list.
TEST(ShellDemo, PopupMusicAndLanguageSwitch) {
    auto dir = test::MakeTempDir("shell");
    auto before = dir / "before.json", after = dir / "after.json";
    auto run =
        test::RunScript(dir,
                        "wait 0.5\n"
                        "click DemoUI/Card/PopupButton\nwait 0.5\ndump " +
                            before.string() +
                            "\nkey Escape\nwait 0.5\n"
                            "click DemoUI/Card/LanguageButton\nwait 0.5\n"
                            "click PanelUI/LanguageSelectUI/Panel/ScrollView/Content/Language1\n"
                            "wait 1\ndump " +
                            after.string() + "\n",
                        {"--scene", "ShellDemo"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto b = test::ReadJson(before), a = test::ReadJson(after);
    ASSERT_FALSE(b.is_discarded());
    ASSERT_FALSE(a.is_discarded());
    // The pop-up opened with its texts over the demo, with its sound.
    EXPECT_EQ(b["ui"]["texts"]["PanelUI/PopupUI/Card/TitleText"], "Quit");
    EXPECT_EQ(b["panels"], nlohmann::json::array({"PopupUI"}));
    EXPECT_NE(b["sounds"].dump().find("UI_popup"), std::string::npos) << b["sounds"].dump();
    EXPECT_NE(b["sounds"].dump().find("lobby_bgm"), std::string::npos);
    // Korean chosen: stored, and the labels came back in Korean after the scene reload.
    EXPECT_EQ(a["prefs"]["LocalizationIndex"], 23);
    EXPECT_EQ(a["scene"], "ShellDemo");
    std::string country = a["ui"]["texts"]["DemoUI/Card/Country"];
    EXPECT_EQ(country, "\xEC\x9D\xB4\xEC\xA7\x91\xED\x8A\xB8");  // Egypt in Korean
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tg
