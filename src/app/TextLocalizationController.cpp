/*
 * Both ways of filling the label end in LocalizationManager, which gets the key, the bound label
 * and the font choice. The bound `_text` also serves as the sign that code came first: a setter
 * call binds it, and Start then returns without touching the label. With no label or no manager,
 * nothing is drawn.
 */
#include "app/TextLocalizationController.h"

#include "app/LocalizationManager.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace tg {

bool TextLocalizationController::BindText() {
    if (!_text) _text = GetComponent<Text>();
    if (!_text)
        Debug::LogError("TextLocalizationController on " + gameObject()->name() + " has no Text");
    return static_cast<bool>(_text);
}

void TextLocalizationController::SetLocalizationString(std::string_view stringId) {
    SetLocalizationStringWithReplace(stringId, {}, {});
}

void TextLocalizationController::SetLocalizationStringWithReplace(std::string_view stringId,
                                                                  std::string_view oldValue,
                                                                  std::string_view newValue) {
    // The key is stored before either check, so it is replaced even when the call then finds no
    // label or no manager.
    _localizationId = std::string(stringId);
    if (!BindText() || !LocalizationManager::_instance) return;
    LocalizationManager::_instance->SetLabelLocalizationWithReplace(_localizationId, _text.get(),
                                                                    oldValue, newValue, _isRegular);
}

void TextLocalizationController::Start() {
    // A label that code has already filled keeps its text: the layout's key must not win.
    if (_text) return;
    if (!BindText() || !LocalizationManager::_instance) return;
    LocalizationManager::_instance->SetLabelLocalization(_localizationId, _text.get(), _isRegular);
}

}  // namespace tg
