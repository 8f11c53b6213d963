#pragma once
// InputField: one line of text the player types. A click gives it the keyboard: the platform's
// text events arrive in the keyboard's own layout (and input method), and are inserted at the
// caret; Backspace erases the character before the caret, Left and Right move it, Ctrl+V pastes
// the clipboard's first line, Return ends the typing. The caret blinks while the field has the
// keyboard. Its Text shows the text, or the placeholder while the text is empty.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace tg {

class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    // Seconds the caret is shown, then hidden.
    static constexpr float kCaretBlink = 0.5f;

    // The field that has the keyboard, if any: one at a time.
    static InputField* focused() { return _focused; }

    const std::string& text() const { return _text; }
    // Replaces the text (cut to the limit) and puts the caret at its end.
    void SetText(const std::string& utf8);
    // Characters (code points) the text may hold; 0 for no limit.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit < 0 ? 0 : limit; }
    // The caret, in characters from the start.
    int caretPosition() const { return _caret; }

    // What shows the text, the placeholder and the caret (children the layout made).
    void SetParts(Text* text, Text* placeholder, Image* caret);

    // Takes the keyboard, or gives it back.
    void ActivateInputField();
    void DeactivateInputField();
    bool isFocused() const { return _focused == this; }

    // After every change of the text, with the new text.
    UiEvent<const std::string&>& onValueChanged() { return _onValueChanged; }
    // When the typing ends (Return, or the keyboard went to another field), with the text.
    UiEvent<const std::string&>& onEndEdit() { return _onEndEdit; }

    void OnPointerClick(PointerEventData& eventData) override;
    // Return or the pad's A on the focused field starts the typing, as a click does.
    bool Submit() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Inserts typed or pasted text at the caret; control characters and line breaks are
    // dropped, and what goes over the limit is left out.
    void Insert(const std::string& utf8);
    void EraseBeforeCaret();
    void Changed();
    void Refresh();

    static inline InputField* _focused = nullptr;
    std::u32string _chars;
    std::string _text;
    int _caret = 0;
    int _characterLimit = 0;
    float _blink = 0;
    Ref<Text> _textComponent;
    Ref<Text> _placeholder;
    Ref<Image> _caretImage;
    UiEvent<const std::string&> _onValueChanged;
    UiEvent<const std::string&> _onEndEdit;
};

}  // namespace tg
