// The credits: opened in place of the settings and back, the endless scroll, and the hidden
// testing shortcut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ScreensFixture.h"
#include "engine/ui/Button.h"

namespace tg::test {
namespace {

// Reaches the credits through the settings, as a player does, and judges the outcome by the
// panels' state, the registered back handlers and the calls noted in `stage.calls`.
class CreditUIControllerTest : public ScreensFixture {
protected:
    // The settings open, then the credits from their button.
    void OpenCredits() {
        Build();
        settings->SetOnUI();
        Click(settings->_creditButton.get());
        RunFor(0.3);
    }
    // Binds the same method and object afresh, for HandlerCount to look up among the registered
    // handlers.
    BoundAction CreditsHandler() const {
        return BoundAction::Bind<&CreditUIController::BackButtonEvent>(credits);
    }
    BoundAction SettingsHandler() const {
        return BoundAction::Bind<&SettingUIController::BackButtonEvent>(settings);
    }
    // Presses the hidden areas named by the digits of `order`, through the pointer.
    void Press(const std::string& order) {
        Button* areas[] = {credits->_cheatButton0.get(), credits->_cheatButton1.get(),
                           credits->_cheatButton2.get()};
        // The digit is the index, '2' - '0' being 2, so `order` may hold only 0, 1 and 2.
        for (char c : order) Click(areas[c - '0']);
    }
    int Shortcuts() const {
        return static_cast<int>(std::count(stage.calls.begin(), stage.calls.end(), "shortcut"));
    }
};

TEST_F(CreditUIControllerTest, CreditsReplaceTheSettingsAndGiveThemBackWhenClosed) {
    for (bool button : {true, false}) {
        SCOPED_TRACE(button ? "close button" : "back key");
        OpenCredits();
        EXPECT_TRUE(Shown(credits));
        EXPECT_TRUE(Hidden(settings));
        // Still a single "on": moving from the settings to the credits counts as one stay, and
        // "off" comes only when the credits close.
        EXPECT_EQ(stage.calls, (std::vector<std::string>{"on"}));
        // Only the panel in front may listen for the back key, or one press would close both.
        EXPECT_EQ(HandlerCount(CreditsHandler()), 1);
        EXPECT_EQ(HandlerCount(SettingsHandler()), 0);

        if (button)
            Click(credits->_closeButton.get());
        else
            PressBack();
        RunFor(0.3);
        EXPECT_TRUE(Hidden(credits));
        EXPECT_TRUE(Shown(settings));
        EXPECT_EQ(stage.calls, (std::vector<std::string>{"on", "off"}));
        EXPECT_EQ(HandlerCount(CreditsHandler()), 0);
        EXPECT_EQ(HandlerCount(SettingsHandler()), 1);
        // The press was used up by the credits and did not reach the main screen as well.
        EXPECT_EQ(mainScreen->backs, 0);
        // Gives the next round fresh screens. The last SetUp leaves a live fixture for the
        // TearDown that GoogleTest runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(CreditUIControllerTest, BlocksClimbFiftyUnitsASecond) {
    OpenCredits();
    std::vector<float> before;
    for (const RectTransform* block : credits->_contentsTransform)
        before.push_back(block->anchoredPosition().y);
    // 60 frames of 1/60 s, so the climb in units equals the speed per second.
    Frames(60);  // one second of game time
    for (std::size_t i = 0; i < before.size(); ++i) {
        const float y = credits->_contentsTransform[i]->anchoredPosition().y;
        // A block that wrapped in that second is checked by the next test.
        if (y < before[i]) continue;
        EXPECT_NEAR(y - before[i], 50.0f, 0.01f) << "block " << i;
    }
}

TEST_F(CreditUIControllerTest, BlocksLoopWithoutEndAndStartAgainWhereTheLastOneWasBuilt) {
    OpenCredits();
    // Minutes later the blocks still loop in their band, evenly, none bunched onto another.
    RunFor(150);
    std::vector<float> ys;
    for (const RectTransform* b : credits->_contentsTransform) {
        ys.push_back(b->anchoredPosition().y);
        // The band runs from the start position up to the wrap height.
        EXPECT_GE(ys.back(), credits->_contentsPos.y);
        EXPECT_LE(ys.back(), CreditUIController::kWrapHeight);
    }
    std::sort(ys.begin(), ys.end());
    // A block that wraps is set exactly on the start position and loses the rest of that frame's
    // climb, up to 50/60 or about 0.83 units. Gaps may therefore drift a little, and only a
    // minimum is asked for.
    for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_GT(ys[i] - ys[i - 1], 300.0f);

    RectTransform* block = credits->_contentsTransform.front();
    // Half a unit below the wrap height, one frame's climb of about 0.83 units crosses it by 0.33;
    // the exact match below shows that this excess is not carried over.
    block->SetAnchoredPosition({0, CreditUIController::kWrapHeight - 0.5f});
    Frames(1);
    EXPECT_EQ(block->anchoredPosition(), credits->_contentsPos);
}

TEST_F(CreditUIControllerTest, ShortcutRunsOnlyForTheThreeAreasInOrder) {
    struct Case {
        const char* order;
        int shortcuts;
        int phase;
    };
    // The phase counts the areas pressed in the right order, goes back to 0 after the third, and
    // turns to -1 on a wrong one. In "0112" it goes 1, 2, then -1 at the repeated 1, and the final
    // 2 changes nothing.
    for (const Case& c :
         {Case{"012", 1, 0}, Case{"012012", 2, 0}, Case{"01", 0, 2}, Case{"0012", 0, -1},
          Case{"102", 0, -1}, Case{"0112", 0, -1}, Case{"02", 0, -1}, Case{"2012", 0, -1}}) {
        SCOPED_TRACE(c.order);
        OpenCredits();
        Press(c.order);
        EXPECT_EQ(Shortcuts(), c.shortcuts);
        EXPECT_EQ(credits->_cheatPhase, c.phase);
        TearDown();
        SetUp();
    }
}

TEST_F(CreditUIControllerTest, BrokenShortcutStartsAgainOnlyAfterTheCreditsReopen) {
    OpenCredits();
    Press("0");
    Press("2");
    ASSERT_EQ(credits->_cheatPhase, -1);
    // Even the full correct order does nothing while the phase is -1.
    Press("012");
    EXPECT_EQ(Shortcuts(), 0);

    credits->CloseUI();
    RunFor(0.3);
    credits->SetOnUI();
    // Opening the panel resets the phase, so the same three presses now work.
    EXPECT_EQ(credits->_cheatPhase, 0);
    Press("012");
    EXPECT_EQ(Shortcuts(), 1);
}

}  // namespace
}  // namespace tg::test
