// The settings and terms screens in every language we ship, on screens from 9:21 to 3:4: each
// text fits its box with every glyph, each button lies on the screen with its label clear of
// its ends, no two pieces cover each other and none crowds the card's edge.
#include <gtest/gtest.h>

#include "LayoutChecks.h"
#include "ScreensFixture.h"
#include "app/LocalizationManager.h"
#include "engine/core/Screen.h"

namespace tg::test {
namespace {

class ScreensLayoutTest : public ScreensFixture {};

TEST_F(ScreensLayoutTest, SettingsAndTermsFitInEveryLanguage) {
    const struct { int w, h; } screens[] = {{750, 1334}, {1080, 2340}, {1080, 2520}, {1536, 2048}};
    for (SystemLanguage language : LocalizationManager::kShippedLanguages) {
        Build(language);
        const std::string code = LocalizationManager::_instance->LanguageToLocalCode(language);
        for (PanelController* screen : std::initializer_list<PanelController*>{settings, terms}) {
            if (screen == settings)
                settings->SetOnUI();
            else
                terms->SetOnUI(nullptr);
            Frames(20);  // the appear clip has settled
            for (const auto& s : screens) {
                Screen::SetSize(s.w, s.h);
                for (const std::string& problem : PanelProblems(screen->gameObject()))
                    ADD_FAILURE() << code << " " << screen->gameObject()->name() << " at " << s.w
                                  << "x" << s.h << ": " << problem;
            }
            Screen::SetSize(750, 1334);
            screen->CloseImmediate();
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace tg::test
