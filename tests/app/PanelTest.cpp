/*
 * Drives one pop-up panel through its own calls and through simulated input, then checks what it
 * leaves in the back-key handler list, the record of played clips and the panel's own active flag
 * and position. The fixture starts each test with a hidden pop-up, one back handler and an empty
 * sound record. Opening the panel adds a handler and closing removes it at once, while hiding
 * takes a moment longer, so most tests let time run before they ask whether the panel is gone.
 */
#include <gtest/gtest.h>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/PopupUIController.h"
#include "app/UiKit.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace tg {
namespace {

// Takes the place of the screen under the pop-up; the count shows whether a back press got past
// the panel.
class MainScreen : public Component {
public:
    int backs = 0;
    void Back() { ++backs; }
};

class PanelTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        back = AndroidBackButtonManager::GetSharedInstance();
        // The manager is one shared instance and the tests compare exact handler counts, so
        // anything registered before would shift them.
        back->ClearBackButtonEvent();
        main = GameObject::Create("Main")->AddComponent<MainScreen>();
        // Registered before the pop-up exists, so this is the handler that must remain once the
        // pop-up has taken its own away.
        back->SetBackButtonEvent(BoundAction::Bind<&MainScreen::Back>(main));
        canvas = UiKit::MakeCanvas("Canvas", 10);
        popup = PopupUIController::Create(canvas->transform());
        Frames(1);  // Start: the pop-up hides itself
        AudioDevice::Null()->ClearRecord();
    }
    // Press and release go into separate frames, so the key is up again at the end and a second
    // call counts as a new press.
    void PressBack() {
        Input::FeedKey(KeyCode::Escape, true);
        Frames(1);
        Input::FeedKey(KeyCode::Escape, false);
        Frames(1);
    }
    int Sounds(const std::string& clip) {
        return static_cast<int>(AudioDevice::Null()->PlayedClip(clip).size());
    }
    // Both conditions matter: a hidden panel is switched off and also parked 5000 units up. One
    // that is still active up there, or inactive at the origin, is neither Shown nor Hidden, so a
    // half-finished close passes for neither.
    bool Shown() const {
        return popup->gameObject()->activeSelf() && popup->transform()->localPosition() == Vec3(0);
    }
    bool Hidden() const {
        return !popup->gameObject()->activeSelf() &&
               popup->transform()->localPosition() == Vec3(0, 5000, 0);
    }
    AndroidBackButtonManager* back = nullptr;
    MainScreen* main = nullptr;
    GameObject* canvas = nullptr;
    PopupUIController* popup = nullptr;
};

TEST_F(PanelTest, StartsHiddenAndOnlyTheMainHandlerIsRegistered) {
    EXPECT_TRUE(Hidden());
    // The one handler belongs to the main screen; the pop-up adds its own when it opens, not when
    // it is created.
    EXPECT_EQ(back->handlers().size(), 1u);
    EXPECT_EQ(PopupUIController::_instance, popup);
}

TEST_F(PanelTest, OneButtonFormShowsItsTextsAndCallsOkOnce) {
    int ok = 0;
    popup->SetOnPopupUI("Title", "Body", "OK", [&] { ++ok; });
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Sounds("UI_popup"), 1);
    EXPECT_EQ(popup->_titleText->text(), "Title");
    EXPECT_EQ(popup->_scriptText->text(), "Body");
    EXPECT_EQ(UiKit::ButtonLabel(popup->_okButton)->text(), "OK");
    // Both forms use the same two buttons: with one button, cancel is switched off and OK moves to
    // the single-button place.
    EXPECT_FALSE(popup->_cancelButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->_okButton->gameObject()->rectTransform()->anchoredPosition(),
              popup->_singleButtonPos);
    EXPECT_EQ(back->handlers().size(), 2u);

    popup->OkButtonEvent();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(Sounds("UI_button"), 1);
    // The handler goes with the click itself, from 2 back to 1, before any time has passed; only
    // the hiding needs the 0.3 seconds below.
    EXPECT_EQ(back->handlers().size(), 1u);
    RunFor(0.3);
    EXPECT_TRUE(Hidden());
    popup->OkButtonEvent();  // the action was used up
    EXPECT_EQ(ok, 1);
}

TEST_F(PanelTest, OkWithoutAnActionStillClicksAndCloses) {
    popup->SetOnPopupUI("T", "B", "OK", nullptr);
    popup->OkButtonEvent();
    EXPECT_EQ(Sounds("UI_button"), 1);
    RunFor(0.3);
    EXPECT_TRUE(Hidden());
}

TEST_F(PanelTest, BackKeyClosesWithoutActionsOrSoundAndKeepsTheMainHandler) {
    int ok = 0, cancel = 0;
    popup->SetOnPopupUI(
        "T", "B", "Yes", "No", [&] { ++ok; }, [&] { ++cancel; });
    AudioDevice::Null()->ClearRecord();
    PressBack();
    RunFor(0.3);
    EXPECT_TRUE(Hidden());
    // Neither counter can fall, so a sum of 0 proves that neither action ran.
    EXPECT_EQ(ok + cancel, 0);
    EXPECT_EQ(Sounds("UI_button"), 0);
    EXPECT_EQ(main->backs, 0);
    ASSERT_EQ(back->handlers().size(), 1u);
    // With the panel gone the same key reaches the main screen, taking its count from 0 to 1.
    PressBack();
    EXPECT_EQ(main->backs, 1);
    // The stored actions were left in place and not called.
    EXPECT_TRUE(popup->_okButtonEvent);
}

TEST_F(PanelTest, TwoButtonThenOneButtonLeavesTwoHandlersThatOneKeyRemoves) {
    int cancel = 0;
    popup->SetOnPopupUI("T", "B", "Yes", "No", nullptr, [&] { ++cancel; });
    EXPECT_TRUE(popup->_cancelButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->_okButton->gameObject()->rectTransform()->anchoredPosition(),
              popup->_okButtonPos);
    popup->SetOnPopupUI("T2", "B2", "OK", nullptr);
    EXPECT_FALSE(popup->_cancelButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->_okButton->gameObject()->rectTransform()->anchoredPosition(),
              popup->_singleButtonPos);
    // Opening an already open panel registers again: the main handler plus two from the pop-up
    // make 3. The single press below must remove both of those, not just the newest.
    EXPECT_EQ(back->handlers().size(), 3u);
    PressBack();
    EXPECT_EQ(back->handlers().size(), 1u);
    RunFor(0.3);
    EXPECT_TRUE(Hidden());
}

TEST_F(PanelTest, CancelAndCloseButtons) {
    int ok = 0, cancel = 0;
    popup->SetOnPopupUI(
        "T", "B", "Yes", "No", [&] { ++ok; }, [&] { ++cancel; });
    popup->CancelButtonEvent();
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(ok, 0);
    popup->SetOnPopupUI(
        "T", "B", "Yes", "No", [&] { ++ok; }, [&] { ++cancel; });
    // Cleared after reopening, so the one UI_button counted below is the close button's and not
    // the earlier cancel's.
    AudioDevice::Null()->ClearRecord();
    popup->CloseButtonEvent();
    // The 1 is left from the cancel above; the close button runs neither action.
    EXPECT_EQ(ok + cancel, 1);
    EXPECT_EQ(Sounds("UI_button"), 1);
    EXPECT_EQ(back->handlers().size(), 1u);
}

TEST_F(PanelTest, ReopenedWhileClosingStaysOpen) {
    popup->SetOnPopupUI("T", "B", "OK", nullptr);
    popup->ClosePanel();
    RunFor(0.1);
    popup->SetOnPanel(false);
    // Longer than the 0.3 seconds in which the other tests see a close finish, so a close still
    // pending from before would have hidden the panel by now.
    RunFor(0.5);
    EXPECT_TRUE(Shown());
}

TEST_F(PanelTest, ClosingTwiceEndsHidden) {
    popup->SetOnPopupUI("T", "B", "OK", nullptr);
    popup->ClosePanel();
    RunFor(0.1);
    // The second close arrives while the first is still under way and must not leave the panel
    // stuck between shown and hidden.
    popup->ClosePanel();
    RunFor(0.5);
    EXPECT_TRUE(Hidden());
}

TEST_F(PanelTest, CloseImmediateHidesInTheSameFrame) {
    popup->SetOnPopupUI("T", "B", "OK", nullptr);
    Frames(2);
    // No frame runs between this call and the check, unlike with the ordinary close.
    popup->CloseImmediate();
    EXPECT_TRUE(Hidden());
}

TEST_F(PanelTest, TheClickReachesTheButtonThroughTheEventSystem) {
    int ok = 0;
    popup->SetOnPopupUI("T", "B", "OK", [&] { ++ok; });
    Frames(20);  // the appear clip has settled
    auto bounds = popup->_okButton->gameObject()->rectTransform()->ScreenBounds();
    // Other tests call OkButtonEvent directly; here the press and release land on the button's
    // middle in separate frames, so the hit test and the button's wiring are covered too.
    Vec2 centre = bounds.center();
    Input::FeedPointerDown(centre);
    Frames(1);
    Input::FeedPointerUp(centre);
    Frames(1);
    EXPECT_EQ(ok, 1);
}

TEST_F(PanelTest, TextsTakeTheFontOfTheLanguageLikeThePanelsBehind) {
    auto* loc = GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    for (SystemLanguage language : LocalizationManager::kShippedLanguages) {
        loc->LoadLocalFont(language);
        // Opened anew after each font change, because the texts are expected to match the font
        // loaded just before.
        popup->SetOnPopupUI("Title", "Body", "Yes", "No", nullptr, nullptr);
        const std::string& font = loc->GetRegularFont();
        const int n = static_cast<int>(language);
        EXPECT_EQ(popup->_titleText->font(), font) << n;
        EXPECT_EQ(popup->_scriptText->font(), font) << n;
        EXPECT_EQ(UiKit::ButtonLabel(popup->_okButton)->font(), font) << n;
        EXPECT_EQ(UiKit::ButtonLabel(popup->_cancelButton)->font(), font) << n;
        popup->CloseUI();
    }
}

}  // namespace
}  // namespace tg
