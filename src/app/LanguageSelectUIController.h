#pragma once
// LanguageSelectUIController: the list of languages opened from the settings. Each entry names
// its language in that language and in that language's font; choosing one loads its text table
// and reloads the current scene, which fills every label anew. The screen is shown and hidden
// by activation alone (no panel animation) and answers the back key while shown.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/SystemLanguage.h"

namespace tg {

class Button;
class Image;
class ScrollRect;
class Text;
class Transform;

class LanguageSelectUIController : public Component {
public:
    static inline LanguageSelectUIController* _instance = nullptr;

    // The dark background; pressing it closes the screen.
    Ref<Button> _bgButton;
    // The scrolling list of language buttons.
    Ref<ScrollRect> _scrollRect;
    // One per supported language, in the manager's list order; each has a child "Text".
    std::vector<Ref<Button>> _languageButton;
    // The marker put on the current language's button.
    Ref<Image> _selectedImage;

    // Builds the screen under `parent` (a canvas) with one button per language of the
    // localization manager's list, and returns it (it hides itself when it starts).
    static LanguageSelectUIController* Create(Transform* parent);
    // A language's own name for itself ("Deutsch", "한국어"); English words for one we lack.
    static std::string LanguageName(SystemLanguage language);

    void SetOnUI();
    void CloseUI();
    void BackButtonEvent();
    // Font and text of the "Text" label of the current language's button (the settings screen
    // shows them on its language button).
    std::string GetLanguageButtonFont(SystemLanguage language) const;
    std::string GetLanguageButtonString(SystemLanguage language) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The handler of language button `index`.
    void SelectLanguage(int index);
    // The "Text" label of the button for `language`, or null.
    Text* ButtonLabel(SystemLanguage language) const;
};

}  // namespace tg
