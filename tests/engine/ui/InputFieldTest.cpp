// The text field: typing in the keyboard's own characters, the caret, erasing, pasting, the
// limit, and which field has the keyboard.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

// Builds fields by hand and drives them through Input, as a keyboard would. Type feeds finished
// characters and Press feeds key strokes; the two are separate channels, so a letter key alone
// inserts nothing. Text reaches only the field that has the keyboard, so a test activates or taps
// one first.
class InputFieldTest : public test::UiFixture {
protected:
    void TearDown() override {
        // The clipboard is static state that outlives the fixture; text left in it could reach
        // later tests.
        Clipboard::Reset();
        UiFixture::TearDown();
    }

    // A field at (100, 100) sized 400 x 80, with its text, placeholder and caret.
    InputField* MakeField(const std::string& name = "Field", float y = 100) {
        GameObject* go = Box(name, 100, y, 400, 80);
        go->AddComponent<Image>();
        auto* field = go->AddComponent<InputField>();
        GameObject* textObject = Box("Text", 0, 0, 400, 80, go);
        auto* text = textObject->AddComponent<Text>();
        text->SetFontSize(40);
        text->SetAlignment(TextAnchor::MiddleLeft);
        text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        auto* placeholder = Box("Placeholder", 0, 0, 400, 80, go)->AddComponent<Text>();
        placeholder->SetText("Code");
        // The caret is a child of the text, not of the field, so CaretX looks it up as Text/Caret
        // and reads a position within the text.
        GameObject* caret = Box("Caret", 0, 0, 3, 50, textObject);
        field->SetParts(text, placeholder, caret->AddComponent<Image>());
        return field;
    }

public:
    // The edits a case makes (public: the cases' lambdas call them through the fixture).
    void Type(const std::string& text) {
        Input::FeedText(text);
        Frames(1);
    }
    void Press(KeyCode key) {
        // Down and up get a frame each, so pressing the same key in a loop counts as separate
        // strokes.
        Input::FeedKey(key, true);
        Frames(1);
        Input::FeedKey(key, false);
        Frames(1);
    }

protected:
    static float CaretX(InputField* field) {
        return field->transform()
            ->Find("Text/Caret")
            ->gameObject()
            ->rectTransform()
            ->anchoredPosition()
            .x;
    }
};

TEST_F(InputFieldTest, EditsLandAtTheCaretWholeCharactersAtATime) {
    // caret counts characters, not bytes: the text of the first case is 8 bytes long but leaves
    // the caret at 6.
    struct Case {
        const char* name;
        std::function<void(InputFieldTest&)> edit;
        std::string text;
        int caret;
    };
    const Case cases[] = {
        {"letters of any layout", [](InputFieldTest& t) { t.Type("gr\xC3\xBC\xC3\x9F 7"); },
         "gr\xC3\xBC\xC3\x9F 7", 6},
        {"an ideograph and kana", [](InputFieldTest& t) { t.Type("\xE4\xB8\xAD\xE3\x81\x8B"); },
         "\xE4\xB8\xAD\xE3\x81\x8B", 2},
        {"backspace takes one character",
         [](InputFieldTest& t) {
             t.Type("ab\xC3\xA9");
             t.Press(KeyCode::Backspace);
         },
         "ab", 2},
        {"backspace takes a mark with its letter",
         [](InputFieldTest& t) {
             t.Type("ae\xCC\x81");  // e + combining acute
             t.Press(KeyCode::Backspace);
         },
         "a", 1},
        {"typing after moving the caret left",
         [](InputFieldTest& t) {
             t.Type("AC");
             t.Press(KeyCode::LeftArrow);
             t.Type("B");
         },
         "ABC", 2},
        {"the caret stops at both ends",
         [](InputFieldTest& t) {
             t.Type("xy");
             // Four steps over two characters: the caret must stop at 0, where Backspace has
             // nothing to erase. The w then makes wxy with the caret at 1, four steps right stop
             // at 3, and z ends at 4.
             for (int i = 0; i < 4; ++i) t.Press(KeyCode::LeftArrow);
             t.Press(KeyCode::Backspace);
             t.Type("w");
             for (int i = 0; i < 4; ++i) t.Press(KeyCode::RightArrow);
             t.Type("z");
         },
         "wxyz", 4},
        {"control characters are dropped", [](InputFieldTest& t) { t.Type("a\tb\x7f"); }, "ab", 2},
    };
    for (const Case& c : cases) {
        InputField* field = MakeField();
        field->ActivateInputField();
        c.edit(*this);
        EXPECT_EQ(field->text(), c.text) << c.name;
        EXPECT_EQ(field->caretPosition(), c.caret) << c.name;
        // The frame lets the destruction go through, so the next case starts without the old field
        // and its hold on the keyboard.
        Destroy(field->gameObject());
        Frames(1);
    }
}

TEST_F(InputFieldTest, PasteTakesTheClipboardsFirstLineWithinTheLimit) {
    InputField* field = MakeField();
    field->SetCharacterLimit(8);
    field->ActivateInputField();
    Type("AB");
    // Two characters are in and the limit is 8, so six of the nine on the first line fit: c to h.
    Clipboard::SetText("cdefghijk\nsecond line");
    // Control stays held through the frames that Press runs. It must be released before the lone V
    // further down, which would otherwise count as a paste.
    Input::FeedKey(KeyCode::Control, true);
    Press(KeyCode::V);
    Input::FeedKey(KeyCode::Control, false);
    EXPECT_EQ(field->text(), "ABcdefgh");
    Type("z");  // full
    EXPECT_EQ(field->text(), "ABcdefgh");
    // V alone is a letter the keyboard types, not a paste.
    Press(KeyCode::Backspace);
    // The Backspace above freed one place, so a character inserted here would show instead of
    // being refused by the limit.
    Press(KeyCode::V);
    EXPECT_EQ(field->text(), "ABcdefg");
}

TEST_F(InputFieldTest, OnlyTheFieldWithTheKeyboardTakesTextUntilReturn) {
    InputField* first = MakeField("First", 100);
    InputField* second = MakeField("Second", 300);
    std::string ended;
    first->onEndEdit().AddListener([&](const std::string& text) { ended = text; });
    // This text is dropped, not kept for the next field to get focus: the first one ends up with
    // just "one".
    Type("lost");  // nobody has the keyboard
    EXPECT_FALSE(Input::textInputWanted());
    Tap(150, 140);  // a click on the first field gives it the keyboard
    EXPECT_TRUE(first->isFocused());
    EXPECT_TRUE(Input::textInputWanted());
    Type("one");
    Tap(150, 340);
    EXPECT_EQ(ended, "one");
    Type("two");
    Press(KeyCode::Return);
    EXPECT_EQ(first->text(), "one");
    EXPECT_EQ(second->text(), "two");
    EXPECT_EQ(InputField::focused(), nullptr);
    EXPECT_FALSE(Input::textInputWanted());
    Type("three");
    EXPECT_EQ(second->text(), "two");
}

TEST_F(InputFieldTest, ThePlaceholderShowsWhileEmptyAndTheCaretBlinksAfterTheText) {
    InputField* field = MakeField();
    GameObject* placeholder = field->transform()->Find("Placeholder")->gameObject();
    GameObject* caret = field->transform()->Find("Text/Caret")->gameObject();
    EXPECT_TRUE(placeholder->activeSelf());
    EXPECT_FALSE(caret->activeSelf());
    field->ActivateInputField();
    Frames(1);
    EXPECT_TRUE(caret->activeSelf());
    const float emptyX = CaretX(field);
    Type("WW");
    EXPECT_FALSE(placeholder->activeSelf());
    const float afterTwo = CaretX(field);
    EXPECT_GT(afterTwo, emptyX + 20);
    Press(KeyCode::LeftArrow);
    EXPECT_LT(CaretX(field), afterTwo);
    EXPECT_GT(CaretX(field), emptyX);
    // The extra 0.05 s steps past the switch into the hidden half of the blink; one more whole
    // interval then falls in the visible half, clear of the boundary.
    RunFor(InputField::kCaretBlink + 0.05);
    EXPECT_FALSE(caret->activeSelf());
    RunFor(InputField::kCaretBlink);
    EXPECT_TRUE(caret->activeSelf());
}

}  // namespace
}  // namespace tg
