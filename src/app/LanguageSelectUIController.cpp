/*
 * Builds the language screen in code and runs it. Create lays out a dark backdrop, a scrolling
 * column with one button per language and a marker, and hands them to the controller; Start wires
 * the buttons and hides the screen until SetOnUI opens it. SetOnUI and CloseUI pair showing and
 * hiding with adding and removing the back key handler. A button's place in `_languageButton` must
 * equal its language's index in the localization manager, since selection, marker and label lookup
 * depend on it.
 */
#include "app/LanguageSelectUIController.h"

#include <algorithm>

#include "app/AndroidBackButtonManager.h"
#include "app/AudioManager.h"
#include "app/LocalizationManager.h"
#include "app/SceneFlow.h"
#include "app/TextKeys.h"
#include "app/UiKit.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace tg {
namespace {

// List geometry in canvas units.
constexpr float kPanelWidth = 560, kPanelHeight = 900;
// The view starts 40 above the panel's bottom and ends at 780; the title takes the top 100 of 900,
// down to 800, so 20 units stay free between them.
constexpr float kViewWidth = 500, kViewHeight = 740;
// The step is the row height plus a gap of 12. Half of that gap, 6, lies above the first row.
constexpr float kRowWidth = 480, kRowHeight = 84, kRowStep = 96;

// Both anchors are the same point, so `size` is the rect's actual size and does not stretch with
// the parent.
GameObject* CreateRect(const std::string& name, Transform* parent, Vec2 anchor, Vec2 pivot,
                       Vec2 position, Vec2 size) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* r = go->rectTransform();
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetAnchoredPosition(position);
    r->SetSizeDelta(size);
    return go;
}

}  // namespace

// Names are written in their own language and not taken from the text table, so players can find
// theirs whatever language is active. A value without a case still gets a label, made from its
// number.
std::string LanguageSelectUIController::LanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Korean:
            return "한국어";
        case SystemLanguage::Japanese:
            return "日本語";
        case SystemLanguage::ChineseSimplified:
            return "简体中文";
        case SystemLanguage::ChineseTraditional:
            return "繁體中文";
        case SystemLanguage::Chinese:
            return "中文";
        case SystemLanguage::French:
            return "Français";
        case SystemLanguage::German:
            return "Deutsch";
        case SystemLanguage::Spanish:
            return "Español";
        case SystemLanguage::Thai:
            return "ไทย";
        case SystemLanguage::Portuguese:
            return "Português";
        case SystemLanguage::Russian:
            return "Русский";
        case SystemLanguage::Turkish:
            return "Türkçe";
        case SystemLanguage::Italian:
            return "Italiano";
        default:
            return "Language " + std::to_string(static_cast<int>(language));
    }
}

LanguageSelectUIController* LanguageSelectUIController::Create(Transform* parent) {
    GameObject* root = GameObject::CreateUI("LanguageSelectUI", parent);
    root->rectTransform()->FillParent();

    // Created before the panel so that it lies beneath it. It fills the parent, so a press outside
    // the panel lands here and closes the screen.
    GameObject* bg = GameObject::CreateUI("BgButton", root->transform());
    bg->rectTransform()->FillParent();
    bg->AddComponent<Image>()->SetColor({0, 0, 0, 0.6f});
    Button* bgButton = bg->AddComponent<Button>();

    GameObject* panel = CreateRect("Panel", root->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                   {kPanelWidth, kPanelHeight});
    Image* panelImage = panel->AddComponent<Image>();
    panelImage->SetColor({0.97f, 0.95f, 0.9f, 1});
    PanelStyle style;
    style.shadowBlur = 18;
    panelImage->SetPanel(style);

    GameObject* title =
        CreateRect("Title", panel->transform(), {0.5f, 1}, {0.5f, 1}, {0, -36}, {kViewWidth, 64});
    Text* titleText = title->AddComponent<Text>();
    titleText->SetFontSize(40);
    titleText->SetAlignment(TextAnchor::MiddleCenter);
    titleText->SetColor({0.2f, 0.18f, 0.15f, 1});
    UiKit::Localize(titleText, TextKeys::Setting_Language);

    GameObject* view = CreateRect("ScrollView", panel->transform(), {0.5f, 0}, {0.5f, 0}, {0, 40},
                                  {kViewWidth, kViewHeight});
    view->AddComponent<Image>()->SetColor({0, 0, 0, 0});  // takes the drag between rows
    view->AddComponent<RectMask2D>();
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);

    // Without a localization manager the list still gets one row, English, though choosing it then
    // only logs an error.
    const std::vector<SystemLanguage> languages =
        LocalizationManager::_instance ? LocalizationManager::_instance->_language
                                       : std::vector<SystemLanguage>{SystemLanguage::English};
    // Never shorter than the view: 5 languages need 480 and get 740, while 8 need 768 and can
    // scroll.
    const float contentHeight =
        std::max(kViewHeight, kRowStep * static_cast<float>(languages.size()));
    GameObject* content = CreateRect("Content", view->transform(), {0.5f, 1}, {0.5f, 1}, {0, 0},
                                     {kViewWidth, contentHeight});
    scroll->SetContent(content->rectTransform());

    // Awake can run inside AddComponent, before the fields below are filled, so it uses none of
    // them; the wiring waits for Start.
    auto* controller = root->AddComponent<LanguageSelectUIController>();
    controller->_bgButton = bgButton;
    controller->_scrollRect = scroll;
    PanelStyle rowStyle;
    rowStyle.cornerRadius = 20;
    // Rows go down from the top edge: row 2 sits at -6 - 192 = -198. Each pass adds exactly one
    // button, which keeps button and language indices equal.
    for (std::size_t i = 0; i < languages.size(); ++i) {
        GameObject* row =
            CreateRect("Language" + std::to_string(i), content->transform(), {0.5f, 1}, {0.5f, 1},
                       {0, -6 - kRowStep * static_cast<float>(i)}, {kRowWidth, kRowHeight});
        Image* rowImage = row->AddComponent<Image>();
        rowImage->SetColor({1, 1, 1, 1});
        rowImage->SetPanel(rowStyle);
        controller->_languageButton.push_back(row->AddComponent<Button>());

        // ButtonLabel finds this child by the name "Text", so the two must change together.
        GameObject* label = GameObject::CreateUI("Text", row->transform());
        label->rectTransform()->FillParent();
        Text* text = label->AddComponent<Text>();
        text->SetText(LanguageName(languages[i]));
        // The font belongs to the row's language, not the active one, as the list mixes scripts
        // that one font may not cover.
        text->SetFont(LocalizationManager::LocalFontPaths(languages[i]).regular);
        text->SetFontSize(36);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetColor({0.2f, 0.18f, 0.15f, 1});
        // Lets the press through to the row's button.
        text->SetRaycastTarget(false);
    }
    // Drawn over the rows: a soft highlight on the current one that lets the pointer through.
    GameObject* marker = CreateRect("SelectedImage", content->transform(), {0.5f, 1}, {0.5f, 1},
                                    {0, -6}, {kRowWidth, kRowHeight});
    Image* markerImage = marker->AddComponent<Image>();
    markerImage->SetColor({0.95f, 0.6f, 0.2f, 0.35f});
    markerImage->SetPanel(rowStyle);
    markerImage->SetRaycastTarget(false);
    controller->_selectedImage = markerImage;
    return controller;
}

void LanguageSelectUIController::Awake() {
    _instance = this;
}

void LanguageSelectUIController::OnDestroy() {
    // If a newer screen has taken over the pointer, it stays.
    if (_instance == this) _instance = nullptr;
}

void LanguageSelectUIController::Start() {
    if (_bgButton)
        _bgButton->AddListener([this] {
            PlaySimpleSound("Sounds/SFX/UI_button");
            CloseUI();
        });
    // The index is captured by value, so each button keeps its own.
    for (std::size_t i = 0; i < _languageButton.size(); ++i)
        if (_languageButton[i])
            _languageButton[i]->AddListener([this, i] { SelectLanguage(static_cast<int>(i)); });
    // The screen is built active and hides itself here once wired. No back key handler needs to
    // exist yet, as removing an absent one does nothing.
    CloseUI();
}

void LanguageSelectUIController::SetOnUI() {
    gameObject()->SetActive(true);
    if (LocalizationManager* loc = LocalizationManager::_instance) {
        // The current language may have no row. The marker and the focus then stay as they are,
        // but the screen still opens and takes the back key.
        int index = loc->LanguageToLocalIndex(loc->GetCurrentSystemLanguage());
        if (index >= 0 && index < static_cast<int>(_languageButton.size()) &&
            _languageButton[static_cast<std::size_t>(index)] && _selectedImage) {
            // The marker sits beside the buttons with the same anchors, so the same place.
            RectTransform* button =
                _languageButton[static_cast<std::size_t>(index)]->gameObject()->rectTransform();
            RectTransform* marker = _selectedImage->gameObject()->rectTransform();
            if (button && marker) marker->SetAnchoredPosition(button->anchoredPosition());
            // The keyboard starts from the language in use.
            FocusNavigation::SetFocus(_languageButton[static_cast<std::size_t>(index)].get());
        }
    }
    // Creates the back key service if there is none, whereas CloseUI uses only an existing one.
    // Both bind the same object and method, which is how the removal finds this handler.
    AndroidBackButtonManager::GetSharedInstance()->SetBackButtonEvent(
        BoundAction::Bind<&LanguageSelectUIController::BackButtonEvent>(this));
}

void LanguageSelectUIController::CloseUI() {
    gameObject()->SetActive(false);
    if (AndroidBackButtonManager::_sharedInstance)
        AndroidBackButtonManager::_sharedInstance->RemoveBackButtonEvent(
            BoundAction::Bind<&LanguageSelectUIController::BackButtonEvent>(this));
}

void LanguageSelectUIController::BackButtonEvent() {
    CloseUI();
}

void LanguageSelectUIController::SelectLanguage(int index) {
    // Without a manager nothing is loaded and the screen stays open.
    LocalizationManager* loc = LocalizationManager::_instance;
    if (!loc) {
        Debug::LogError("Language chosen without a localization manager");
        return;
    }
    // The new table must be loaded before the scene reloads, or the labels would be filled from
    // the old one.
    loc->LoadScript(loc->IndexToSystemLanguage(index));
    // Reloading the scene fills every label from the new table; this screen goes with it.
    SceneFlow::ReloadForLanguage();
}

// Gives null when there is no manager, no row for the language, or no child named "Text"; the two
// getters below turn that into an empty string.
Text* LanguageSelectUIController::ButtonLabel(SystemLanguage language) const {
    if (!LocalizationManager::_instance) return nullptr;
    int index = LocalizationManager::_instance->LanguageToLocalIndex(language);
    if (index < 0 || index >= static_cast<int>(_languageButton.size()) ||
        !_languageButton[static_cast<std::size_t>(index)])
        return nullptr;
    for (Transform* child :
         _languageButton[static_cast<std::size_t>(index)]->transform()->children())
        if (child->gameObject()->name() == "Text") return child->gameObject()->GetComponent<Text>();
    return nullptr;
}

std::string LanguageSelectUIController::GetLanguageButtonFont(SystemLanguage language) const {
    Text* label = ButtonLabel(language);
    return label ? label->font() : std::string();
}

std::string LanguageSelectUIController::GetLanguageButtonString(SystemLanguage language) const {
    Text* label = ButtonLabel(language);
    return label ? label->text() : std::string();
}

}  // namespace tg
