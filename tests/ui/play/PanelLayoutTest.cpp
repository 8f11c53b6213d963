// Every form of the three panels, and the pop-up over the pause panel, in every language we
// ship, on screens from 9:21 to 3:4: each text fits its box with every glyph, each button lies
// on the screen and its bold label stays clear of its icon and ends, no two pieces of a panel
// cover each other, none crowds its card's edge, and the pop-up never cuts through a text of
// the panel under it.
#include <gtest/gtest.h>

#include "LayoutChecks.h"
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
            case 5:
                pause->SetOnUI();
                return pause;
            default:
                pause->SetOnUI();
                pause->_restartButton->onClick().Invoke();  // the pop-up asks to restart
                return popup;
        }
    }
    static constexpr int kForms = 7;

    void CheckPanel(Component* panel, const std::string& where) {
        for (const std::string& problem : test::PanelProblems(panel->gameObject()))
            ADD_FAILURE() << where << ": " << problem;
    }

    // Each text of the panel under the pop-up is either hidden by the card whole or clear of it.
    void CheckUnderPopup(const std::string& where) {
        const RectTransform::Rect card =
            popup->transform()->Find("Card")->gameObject()->rectTransform()->ScreenBounds();
        for (tg::Text* text : pause->gameObject()->GetComponentsInChildren<tg::Text>()) {
            if (text->text().empty()) continue;
            const RectTransform::Rect ink = test::InkBounds(text);
            EXPECT_TRUE(test::Inside(ink, card) || !test::Overlap(ink, card))
                << where << ": the pop-up's edge cuts \"" << text->text() << "\" "
                << test::Describe(ink) << " (card " << test::Describe(card) << ")";
        }
    }
};

TEST_F(PanelLayoutTest, EveryFormFitsInEveryLanguageOnTallScreens) {
    const struct {
        int w, h;
    } screens[] = {{750, 1334}, {1080, 2340}, {1080, 2520}, {1536, 2048}, {1668, 2224}};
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
                const std::string where = code + " form " + std::to_string(form) + " at " +
                                          std::to_string(s.w) + "x" + std::to_string(s.h);
                CheckPanel(panel, where);
                if (panel == popup) CheckUnderPopup(where);
            }
            Screen::SetSize(750, 1334);
            static_cast<PanelController*>(panel)->CloseImmediate();
            pause->CloseImmediate();
            back->ClearBackButtonEvent();
        }
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace tg::test
