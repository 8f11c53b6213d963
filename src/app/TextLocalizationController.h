#pragma once
// TextLocalizationController: fills the label on its object from a text key, in the light or
// the regular font of the current language. The layout gives the key; code may set another one
// at any time, even before the label has started, and that text is then kept at start.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace tg {

class Text;

class TextLocalizationController : public Component {
public:
    // The label it fills; its object's own, bound at start or at the first call.
    Ref<Text> _text;
    // The key; set with the layout, replaced by each call.
    std::string _localizationId;
    // The regular font when true, the light font otherwise.
    bool _isRegular = false;

    void SetLocalizationString(std::string_view stringId);
    // The same, with every `oldValue` in the text replaced by `newValue`.
    void SetLocalizationStringWithReplace(std::string_view stringId, std::string_view oldValue,
                                          std::string_view newValue);

    void Start() override;

private:
    // Binds the label of this object; false (logged) when it has none.
    bool BindText();
};

}  // namespace tg
