/*
 * Holds the text twice: as code points, which the caret indexes and edits work on, and as a UTF-8
 * copy for listeners and display. Edits end in Changed, which rebuilds the copy, restarts the
 * blink, redraws the parts and then tells listeners. One static pointer shared by all fields says
 * which has the keyboard, and Update reads input only for that one.
 */
#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace tg {

namespace {

std::string Encode(const std::u32string& chars) {
    std::string out;
    for (char32_t c : chars) out += TextLayout::EncodeUtf8(c);
    return out;
}

}  // namespace

void InputField::SetParts(Text* text, Text* placeholder, Image* caret) {
    _textComponent = text;
    _placeholder = placeholder;
    _caretImage = caret;
    Refresh();
}

void InputField::SetText(const std::string& utf8) {
    _chars = TextLayout::DecodeUtf8(utf8);
    if (_characterLimit > 0 && static_cast<int>(_chars.size()) > _characterLimit)
        _chars.resize(static_cast<std::size_t>(_characterLimit));
    _caret = static_cast<int>(_chars.size());
    // Listeners are told even when the new text equals the old.
    Changed();
}

void InputField::ActivateInputField() {
    if (_focused == this) return;
    // The old field must let go first: it switches text input off and runs its end-edit listeners,
    // and only then does this field switch input on again.
    if (_focused) _focused->DeactivateInputField();
    _focused = this;
    _blink = 0;
    Input::SetTextInputWanted(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (_focused != this) return;
    // Cleared before Refresh, so the caret is hidden, and before the listeners run, so one that
    // calls this again returns at once.
    _focused = nullptr;
    Input::SetTextInputWanted(false);
    Refresh();
    _onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) ActivateInputField();
}

bool InputField::Submit() {
    if (!isActiveAndEnabled() || !IsInteractable()) return false;
    ActivateInputField();
    return true;
}

void InputField::Insert(const std::string& utf8) {
    std::u32string typed;
    for (char32_t c : TextLayout::DecodeUtf8(utf8)) {
        if (c == '\n' || c == '\r') break;  // a pasted text counts up to its first line break
        if (c < 0x20 || c == 0x7f) continue;
        typed += c;
    }
    if (_characterLimit > 0) {
        // With a limit of 10 and 8 characters present, room is 2 and five typed characters keep
        // their first two. The floor of 0 matters when the limit was lowered below the current
        // length, as SetCharacterLimit does not cut the text.
        const int room = std::max(0, _characterLimit - static_cast<int>(_chars.size()));
        if (static_cast<int>(typed.size()) > room) typed.resize(static_cast<std::size_t>(room));
    }
    if (typed.empty()) return;
    _chars.insert(static_cast<std::size_t>(_caret), typed);
    _caret += static_cast<int>(typed.size());
    Changed();
}

void InputField::EraseBeforeCaret() {
    if (_caret <= 0) return;
    // A combining mark goes with the character it sits on.
    int from = _caret - 1;
    while (from > 0 && TextLayout::IsCombining(_chars[static_cast<std::size_t>(from)])) --from;
    // For "e" followed by a combining accent and the caret at 2, from steps back from 1 to 0 and
    // both code points go.
    _chars.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(_caret - from));
    _caret = from;
    Changed();
}

void InputField::Changed() {
    _text = Encode(_chars);
    _blink = 0;
    Refresh();
    _onValueChanged.Invoke(_text);
}

void InputField::Update() {
    Selectable::Update();
    if (!isFocused()) return;
    // A field made non-interactable while typing gives up the keyboard here, with its end-edit
    // event.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // A paste skips inputString for that frame, so text arriving with the shortcut is not inserted
    // as well.
    if (Input::GetKey(KeyCode::Control) && Input::GetKeyDown(KeyCode::V)) {
        Insert(Clipboard::GetText());
    } else if (!Input::inputString().empty()) {
        Insert(Input::inputString());
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) EraseBeforeCaret();
    if (Input::GetKeyDown(KeyCode::LeftArrow) && _caret > 0) --_caret;
    if (Input::GetKeyDown(KeyCode::RightArrow) && _caret < static_cast<int>(_chars.size()))
        ++_caret;
    // Handled after the insertion, so text typed in the same frame is part of what onEndEdit
    // receives.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    _blink += Time::unscaledDeltaTime();
    Refresh();
}

void InputField::Refresh() {
    if (_textComponent) _textComponent->SetText(_text);
    if (_placeholder) _placeholder->gameObject()->SetActive(_chars.empty());
    if (!_caretImage) return;
    // Even half-second steps show the caret: 0.3 s gives 0 (shown), 0.7 s gives 1 (hidden), 1.2 s
    // gives 2 (shown).
    const bool shown = isFocused() && static_cast<int>(_blink / kCaretBlink) % 2 == 0;
    _caretImage->gameObject()->SetActive(shown);
    if (!shown || !_textComponent) return;
    // The caret stands at the pen position of the character after it, or after the last one.
    const TextLayout& layout = _textComponent->Layout();
    float x = 0;
    if (!layout.glyphs.empty()) {
        const std::size_t at =
            std::min<std::size_t>(static_cast<std::size_t>(_caret), layout.glyphs.size());
        const auto& glyph = layout.glyphs[at == layout.glyphs.size() ? at - 1 : at];
        x = static_cast<float>(at == layout.glyphs.size() ? glyph.x + glyph.advance : glyph.x);
    } else if (!layout.lines.empty()) {
        x = static_cast<float>(layout.lines.front().x);
    }
    // Layout positions are divided by the canvas scale: x = 90 at scale 1.5 becomes 60. The height
    // is left as it was.
    if (RectTransform* r = _caretImage->gameObject()->rectTransform())
        r->SetAnchoredPosition({x / RectTransform::CanvasScale(), r->anchoredPosition().y});
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDestroy() {
    // Keeps the static pointer from outliving the field; no event is sent from here.
    if (_focused == this) {
        _focused = nullptr;
        Input::SetTextInputWanted(false);
    }
}

}  // namespace tg
