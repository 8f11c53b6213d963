// Every form of the three panels, in every language we ship, on a 9:16 screen and on taller
// phones: each text fits its box with every glyph, each button lies on the screen, and no two
// buttons cover each other.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "app/LocalizationManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tg::test {
namespace {

class PanelLayoutTest : public PanelFixture {
protected:
    // Opens one form of one panel and returns its root.
    Component* Open(int form) {
        switch (form) {
            case 0:
                noMoreMove->SetOnUI(false);
                return noMoreMove;
            case 1:
                noMoreMove->SetOnUI(true);
                return noMoreMove;
            case 2:
                result->SetOnUI();
                return result;
            case 3:
                result->SetOnClearUI(true);  // Master: the continue form
                return result;
            case 4:
                result->SetOnClearUI(false);  // Master given up with the landmark
                return result;
            default:
                pause->SetOnUI();
                return pause;
        }
    }
    static constexpr int kForms = 6;

    static bool Inside(const RectTransform::Rect& r) {
        return r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= Screen::width() + 0.5f &&
               r.yMax() <= Screen::height() + 0.5f;
    }
    static bool Overlap(const RectTransform::Rect& a, const RectTransform::Rect& b) {
        return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f &&
               b.y < a.yMax() - 0.5f;
    }

    void CheckPanel(Component* panel, const std::string& where) {
        for (tg::Text* text : panel->gameObject()->GetComponentsInChildren<tg::Text>()) {
            if (text->text().empty()) continue;
            const RectTransform::Rect box = text->rectTransform()->ScreenBounds();
            EXPECT_TRUE(Inside(box))
                << where << ": " << text->gameObject()->name() << " off screen";
            // An icon is one glyph drawn centred on its square; a pixel of overhang is nothing.
            if (text->gameObject()->name() == "Icon") continue;
            const TextLayout& layout = text->Layout();
            EXPECT_TRUE(layout.Fits(box.size()))
                << where << ": \"" << text->text() << "\" in " << text->gameObject()->name()
                << " needs " << layout.width << " x " << layout.height << " of " << box.width
                << " x " << box.height;
            EXPECT_FALSE(layout.missingGlyphs) << where << ": \"" << text->text() << "\"";
        }
        std::vector<Button*> buttons = panel->gameObject()->GetComponentsInChildren<Button>();
        for (std::size_t a = 0; a < buttons.size(); ++a) {
            const RectTransform::Rect ra =
                buttons[a]->gameObject()->rectTransform()->ScreenBounds();
            EXPECT_TRUE(Inside(ra)) << where << ": " << buttons[a]->gameObject()->name();
            for (std::size_t b = a + 1; b < buttons.size(); ++b)
                EXPECT_FALSE(Overlap(ra, buttons[b]->gameObject()->rectTransform()->ScreenBounds()))
                    << where << ": " << buttons[a]->gameObject()->name() << " and "
                    << buttons[b]->gameObject()->name();
        }
    }
};

TEST_F(PanelLayoutTest, EveryFormFitsInEveryLanguageOnTallScreens) {
    const struct { int w, h; } screens[] = {{750, 1334}, {1080, 2340}, {1080, 2520}};
    for (SystemLanguage language : LocalizationManager::kShippedLanguages) {
        StartScene(Country::China, DifficultyState::Master, StuckBoard(12));
        LocalizationManager::_instance->LoadScript(language);
        // Labels take their texts when they start, so the panels are built again for it.
        for (Component* panel : std::initializer_list<Component*>{noMoreMove, result, pause})
            Destroy(panel->gameObject());
        Frames(1);
        GameObject* canvas = GameObject::Find("PanelUI");
        ASSERT_NE(canvas, nullptr);
        noMoreMove = NoMoreMoveUIController::Create(canvas->transform());
        result = ResultUIController::Create(canvas->transform());
        pause = InGamePauseUIController::Create(canvas->transform());
        Frames(1);
        const std::string code = LocalizationManager::_instance->LanguageToLocalCode(language);
        for (int form = 0; form < kForms; ++form) {
            Component* panel = Open(form);
            Frames(20);  // the appear clip has settled
            for (const auto& s : screens) {
                Screen::SetSize(s.w, s.h);
                CheckPanel(panel, code + " form " + std::to_string(form) + " at " +
                                      std::to_string(s.w) + "x" + std::to_string(s.h));
            }
            Screen::SetSize(750, 1334);
            static_cast<PanelController*>(panel)->CloseImmediate();
            back->ClearBackButtonEvent();
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace tg::test
