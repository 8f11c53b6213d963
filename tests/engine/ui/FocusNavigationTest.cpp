// The keyboard's and the pad's focus: reading order, pressing, the top panel, primaries, screens
// that keep their arrows, the ring, and text fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Component.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

// Counts the presses of a key a screen sees in its Update (after the interface's events).
class KeyWatcher : public Component {
public:
    // Set before the first press of interest: the carousel test points it at RightArrow, other
    // users keep Return.
    KeyCode key = KeyCode::Return;
    int seen = 0;
    void Update() override {
        // A press that the focus has used up does not count here, so an unchanged `seen` tells a
        // test that the interface took the key.
        if (Input::GetKeyDown(key)) ++seen;
    }
};

class FocusNavigationTest : public test::UiFixture {
protected:
    // Takes two frames, one with the key down and one with it up. The release frame makes the next
    // call a new press, which Walk relies on when it repeats one key.
    void Press(KeyCode key) {
        Input::FeedKey(key, true);
        Frames(1);
        Input::FeedKey(key, false);
        Frames(1);
    }
    // Shift stays down for both frames of the Tab press and is let go only afterwards, so Tab is
    // read with Shift held.
    void ShiftTab() {
        Input::FeedKey(KeyCode::Shift, true);
        Press(KeyCode::Tab);
        Input::FeedKey(KeyCode::Shift, false);
        Frames(1);
    }
    // An empty string stands for no focus, so a failed walk shows "" in the list instead of
    // crashing on a null pointer.
    std::string FocusedName() const {
        Selectable* s = FocusNavigation::focused();
        return s ? s->gameObject()->name() : "";
    }
    // The names the focus visits over `steps` presses of `key`.
    std::vector<std::string> Walk(KeyCode key, int steps) {
        std::vector<std::string> seen;
        for (int i = 0; i < steps; ++i) {
            // The name is taken after the press, so the list leaves out where the focus stood
            // before the walk.
            Press(key);
            seen.push_back(FocusedName());
        }
        return seen;
    }
};

TEST_F(FocusNavigationTest, TabWalksTheButtonsInReadingOrderAndWraps) {
    // Made out of order; "Right" sits a little lower than "Left" but in the same row.
    MakeButton("Bottom", 300, 200, 150, 80, nullptr);
    MakeButton("Right", 450, 990, 150, 80, nullptr);
    MakeButton("Left", 100, 1000, 150, 80, nullptr);
    MakeButton("Middle", 300, 600, 150, 80, nullptr);
    using V = std::vector<std::string>;
    // Larger y is higher up, so 1000 comes before 600 and 200. The fifth press over four buttons
    // shows the wrap.
    EXPECT_EQ(Walk(KeyCode::Tab, 5), (V{"Left", "Right", "Middle", "Bottom", "Left"}));
    ShiftTab();
    EXPECT_EQ(FocusedName(), "Bottom");
    // Unclaimed arrows walk the same order: down and right forwards, up and left back.
    EXPECT_EQ(Walk(KeyCode::DownArrow, 2), (V{"Left", "Right"}));
    // Each walk goes on from where the last one stopped: from "Right", two steps back give "Left"
    // and then, wrapping, "Bottom".
    EXPECT_EQ(Walk(KeyCode::LeftArrow, 2), (V{"Left", "Bottom"}));
    EXPECT_EQ(Walk(KeyCode::UpArrow, 1), (V{"Middle"}));
    EXPECT_EQ(Walk(KeyCode::RightArrow, 1), (V{"Bottom"}));
}

TEST_F(FocusNavigationTest, OnlyButtonsThePlayerCouldPressTakeTheFocus) {
    MakeButton("Usable", 100, 1000, 150, 80, nullptr);
    MakeButton("Locked", 100, 900, 150, 80, nullptr)->SetInteractable(false);
    MakeButton("Parked", 1300, 800, 150, 80, nullptr);  // outside the window
    MakeButton("Closed", 100, 700, 150, 80, nullptr)->gameObject()->SetActive(false);
    MakeButton("Covered", 100, 600, 150, 80, nullptr);
    // Spans x 50 to 350 and y 550 to 750, which takes in the whole of "Covered" (x 100 to 250, y
    // 600 to 680).
    Box("Cover", 50, 550, 300, 200)->AddComponent<Image>();
    using V = std::vector<std::string>;
    // Two presses are enough: the second comes back to "Usable", so no other button is in the
    // order.
    EXPECT_EQ(Walk(KeyCode::Tab, 2), (V{"Usable", "Usable"}));
}

TEST_F(FocusNavigationTest, ReturnAndSpacePressTheFocusedButtonOnce) {
    int clicks = 0;
    MakeButton("Button", 100, 100, 200, 100, &clicks);
    auto* watcher = canvasObject->AddComponent<KeyWatcher>();
    // Nothing is focused yet: the screen keeps Return.
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(watcher->seen, 1);
    Press(KeyCode::Tab);
    for (KeyCode key : {KeyCode::Return, KeyCode::Space}) Press(key);
    EXPECT_EQ(clicks, 2);
    // The 1 is left over from the Return pressed before anything had the focus.
    EXPECT_EQ(watcher->seen, 1) << "a press the focus used reached the screen too";
}

TEST_F(FocusNavigationTest, AnOpeningPanelFocusesItsPrimaryAndKeepsTheFocusInside) {
    MakeButton("Map", 100, 100, 200, 100, nullptr)->SetPrimary(true);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Map");
    EXPECT_FALSE(FocusNavigation::ringShown()) << "the ring waits for a key";

    GameObject* panel = Box("Panel", 0, 0, 750, 1334);
    panel->AddComponent<Image>();
    int ok = 0, cancel = 0;
    MakeButton("Cancel", 100, 600, 200, 100, &cancel, panel);
    MakeButton("Ok", 400, 600, 200, 100, &ok, panel)->SetPrimary(true);
    // The panel spends a frame closed with its buttons already in place, so the next activation
    // counts as an opening.
    panel->SetActive(false);
    Frames(1);
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Ok");
    Press(KeyCode::Return);
    EXPECT_EQ(ok, 1);
    using V = std::vector<std::string>;
    // The walk starts at "Ok", the last in the panel's row, so the first Tab wraps to "Cancel"
    // rather than going on to "Map".
    EXPECT_EQ(Walk(KeyCode::Tab, 3), (V{"Cancel", "Ok", "Cancel"})) << "the map lies under it";

    panel->SetActive(false);
    Frames(1);
    EXPECT_EQ(FocusedName(), "Map") << "the screen below gets its primary back";
}

TEST_F(FocusNavigationTest, AScreenThatReadsArrowsKeepsThemWhileItClaimsThem) {
    MakeButton("A", 100, 1000, 150, 80, nullptr);
    MakeButton("B", 100, 600, 150, 80, nullptr);
    auto* carousel = canvasObject->AddComponent<KeyWatcher>();
    carousel->key = KeyCode::RightArrow;
    unsigned claimed = FocusNavigation::kHorizontal;
    // The callback holds `claimed` by reference, so changing the variable later changes the claim
    // without a new call. The variable must outlive the claim, which is released before the test
    // ends.
    FocusNavigation::ClaimArrows(carousel, [&claimed] { return claimed; });
    Press(KeyCode::Tab);
    ASSERT_EQ(FocusedName(), "A");
    Press(KeyCode::RightArrow);
    EXPECT_EQ(carousel->seen, 1);
    // Unclaimed, this press would have moved the focus to "B".
    EXPECT_EQ(FocusedName(), "A");
    Press(KeyCode::DownArrow);  // the other axis still moves the focus
    EXPECT_EQ(FocusedName(), "B");

    claimed = FocusNavigation::kNoArrows;  // the screen no longer uses them
    Press(KeyCode::RightArrow);
    EXPECT_EQ(carousel->seen, 1);
    // From "B", the last button, a step forward wraps to "A"; the count above stays at 1 because
    // the focus used this press.
    EXPECT_EQ(FocusedName(), "A");
    FocusNavigation::ReleaseArrows(carousel);
    EXPECT_EQ(FocusNavigation::ClaimedArrows(), FocusNavigation::kNoArrows);
}

TEST_F(FocusNavigationTest, TheRingShowsAtAKeyAndHidesAtThePointer) {
    MakeButton("Button", 100, 100, 200, 100, nullptr);
    Press(KeyCode::Tab);
    EXPECT_TRUE(FocusNavigation::ringShown());
    FocusNavigation::Ring ring;
    ASSERT_TRUE(FocusNavigation::RingGeometry(ring));
    // It frames the button with room to spare.
    EXPECT_LT(ring.rect.x, 0.0f);
    // The rect is measured from the button's own left edge: the button stands at x 100, yet its
    // sides are 0 and 200 here.
    EXPECT_GT(ring.rect.xMax(), 200.0f);

    // This point is well clear of the button, so the movement alone hides the ring, not a hover
    // over the button.
    Input::FeedPointerMove({600, 1200});
    Frames(1);
    EXPECT_FALSE(FocusNavigation::ringShown());
    EXPECT_FALSE(FocusNavigation::RingGeometry(ring));
    EXPECT_EQ(FocusedName(), "Button") << "the focus stays for the next key";
    Press(KeyCode::Tab);
    EXPECT_TRUE(FocusNavigation::ringShown());
    Tap(600, 1200);
    EXPECT_FALSE(FocusNavigation::ringShown());
}

TEST_F(FocusNavigationTest, TextFieldsTakeTheFocusInTurnAndKeepTheirKeysWhileTyping) {
    GameObject* go = Box("Field", 100, 1000, 400, 80);
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    field->SetParts(Box("Text", 0, 0, 400, 80, go)->AddComponent<Text>(), nullptr, nullptr);
    int clicks = 0;
    MakeButton("Redeem", 100, 800, 200, 100, &clicks);

    Press(KeyCode::Tab);
    ASSERT_EQ(FocusedName(), "Field");
    Press(KeyCode::Return);
    EXPECT_TRUE(field->isFocused()) << "Return starts the typing";
    // Typed characters and key presses are fed separately. The text must end as one space, so the
    // Space key press that follows adds no character of its own.
    Input::FeedText(" ");
    Press(KeyCode::Space);
    Press(KeyCode::DownArrow);
    // Had Down moved the focus to "Redeem" or Space acted as a press, one of these two checks
    // would fail.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(FocusedName(), "Field") << "the field keeps the arrows and Space while typing";
    EXPECT_EQ(field->text(), " ");

    Press(KeyCode::Tab);
    EXPECT_FALSE(field->isFocused()) << "Tab leaves the field";
    // One Tab both ends the typing and moves the focus on, so the next Return clicks the button.
    EXPECT_EQ(FocusedName(), "Redeem");
    Press(KeyCode::Return);
    EXPECT_EQ(clicks, 1);
}

TEST(KeyNames, ScriptsNameEveryKeyTheGameReads) {
    const std::pair<const char*, KeyCode> cases[] = {
        {"Tab", KeyCode::Tab},       {"shift", KeyCode::Shift},
        {"Space", KeyCode::Space},   {"Enter", KeyCode::Return},
        {"1", KeyCode::Alpha1},      {"4", KeyCode::Alpha4},
        {"Alpha2", KeyCode::Alpha2}, {"Up", KeyCode::UpArrow},
        {"F11", KeyCode::F11},       {"Backspace", KeyCode::Backspace},
    };
    // The lookup gives an optional, so an unknown name fails the comparison instead of matching
    // some default key.
    for (const auto& [name, key] : cases) EXPECT_EQ(Input::KeyFromName(name), key) << name;
    // 5 and 0 lie just outside the digits 1 and 4 accepted above; such names give no key.
    EXPECT_EQ(Input::KeyFromName("5"), std::nullopt);
    EXPECT_EQ(Input::KeyFromName("0"), std::nullopt);
}

}  // namespace
}  // namespace tg
