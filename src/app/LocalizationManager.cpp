/*
 * Turns text keys into strings of the current language and puts them on labels with a matching
 * font. Awake restores the stored language number and its fonts but reads no table, so lookups
 * find nothing until LoadStartLanguage or LoadScript has run. LoadScript maps the language to a
 * file code, reads that table and falls back to English if it is unusable. The lookups then share
 * this one table and the two font paths.
 */
#include "app/LocalizationManager.h"

#include <algorithm>

#include "app/TextKeys.h"
#include "app/TextTable.h"
#include "engine/core/Debug.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "model/GameText.h"

namespace tg {

void LocalizationManager::Awake() {
    if (_instance && _instance != this) {
        // The first scene was loaded again: the manager from the first load stays the only one.
        Destroy(gameObject());
        // Leaving here keeps the duplicate from reading the preference or taking over the shared
        // pointer.
        return;
    }
    _instance = this;
    // Only an object without a parent is kept across scenes here; a child lives as long as its
    // parent does.
    if (!transform()->parent()) DontDestroyOnLoad(gameObject());
    int stored = PlayerPrefs::GetInt(kLocalizationIndexKey, -1);
    _currLanguage = SystemLanguage::Unknown;
    // The number is checked before the cast, since the preference may hold anything. The default
    // -1 means nothing is stored and passes silently, while -5 would log the warning; both leave
    // Unknown, which makes LoadStartLanguage ask the device.
    if (stored >= 0 && stored <= static_cast<int>(SystemLanguage::Unknown))
        _currLanguage = static_cast<SystemLanguage>(stored);
    else if (stored != -1)
        Debug::LogWarning(std::string(kLocalizationIndexKey) + " holds " + std::to_string(stored) +
                          ", which is no language; the device language is used");
    // Labels drawn before the first table loads still get a font.
    LoadLocalFont(_currLanguage);
}

void LocalizationManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

// An empty result can mean a missing key or an empty value; HasKey tells them apart and logs
// nothing.
std::string LocalizationManager::GetLocalizedString(std::string_view strId) const {
    auto it = _scriptDictionary.find(std::string(strId));
    if (it == _scriptDictionary.end()) {
        Debug::Log("ID does not exist. : " + std::string(strId));
        return {};
    }
    return it->second;
}

bool LocalizationManager::HasKey(std::string_view strId) const {
    return _scriptDictionary.count(std::string(strId)) != 0;
}

void LocalizationManager::SetLabelLocalization(std::string_view strId, Text* uiText,
                                               bool isRegular) const {
    // An empty search text makes ReplaceAll hand the value back unchanged, so both label methods
    // share one path.
    SetLabelLocalizationWithReplace(strId, uiText, {}, {}, isRegular);
}

void LocalizationManager::SetLabelLocalizationWithReplace(std::string_view strId, Text* uiText,
                                                          std::string_view oldValue,
                                                          std::string_view newValue,
                                                          bool isRegular) const {
    // The label is tested before the key because the message for a missing key reads the label's
    // object name.
    if (!uiText) {
        Debug::LogError("No label to show " + std::string(strId) + " on");
        return;
    }
    auto it = _scriptDictionary.find(std::string(strId));
    if (it == _scriptDictionary.end()) {
        Debug::Log("ID does not exist : " + std::string(strId) + " " +
                   uiText->gameObject()->name());
        return;
    }
    uiText->SetText(ReplaceAll(it->second, oldValue, newValue));
    // The font is set together with the text, so a label filled under an earlier language does not
    // keep that language's font.
    uiText->SetFont(isRegular ? _currRegularFont : _currLightFont);
}

std::string LocalizationManager::ReplaceAll(std::string text, std::string_view oldValue,
                                            std::string_view newValue) {
    // An empty search text matches at every position, so the loop below would never end.
    if (oldValue.empty()) return text;
    std::size_t at = 0;
    // Replacing "x" by "xy" in "xx" gives "xyx" with the search going on at 2, then "xyxy" with it
    // at 4, where nothing more is found. Without the step past the new text, the same "x" would
    // match forever.
    while ((at = text.find(oldValue, at)) != std::string::npos) {
        text.replace(at, oldValue.size(), newValue);
        at += newValue.size();  // a replacement is never searched again
    }
    return text;
}

std::string LocalizationManager::GetCountryName(Country country) const {
    return GetLocalizedString(TextKeys::CountryKey(static_cast<int>(country)));
}

std::string LocalizationManager::GetDifficultyName(Enums::DifficultyState difficulty) const {
    switch (difficulty) {
        case Enums::DifficultyState::Master:
            return GetLocalizedString(TextKeys::Difficulty_Master);
        case Enums::DifficultyState::Expert:
            return GetLocalizedString(TextKeys::Difficulty_Expert);
        default:
            return GetLocalizedString(TextKeys::Difficulty_Beginner);
    }
}

std::string LocalizationManager::GetBuildingName(Country country, int tier) const {
    std::string key = GameText::GetBuildingKey(country, tier);
    // No key means there is no name to look up, so this returns empty without the missing-key
    // message.
    if (key.empty()) return {};
    return GetLocalizedString(key);
}

void LocalizationManager::LoadScript(SystemLanguage language) {
    _scriptDictionary.clear();
    // The requested language is stored before any table is read, so a fallback to English changes
    // the text but not the remembered choice.
    PlayerPrefs::SetInt(kLocalizationIndexKey, static_cast<int>(language));
    _currLanguage = language;
    LoadLocalFont(language);
    std::string code = LanguageToLocalCode(language);
    Debug::Log(code);

    std::unordered_map<std::string, std::string> table;
    if (!ReadTable(code, table)) {
        std::string english = LanguageToLocalCode(SystemLanguage::English);
        // A failed parse may have left entries behind, and they must not mix with the English
        // ones.
        table.clear();
        // When the English table itself has just failed, reading it again would fail the same way,
        // so the table stays empty and every lookup misses.
        if (code != english) {
            Debug::LogWarning("Using the English text table instead of " +
                              std::string(kTablePathPrefix) + code);
            if (!ReadTable(english, table)) table.clear();
        }
    }
    // The table changes in one step: no label ever sees half a table.
    _scriptDictionary = std::move(table);
}

// LoadScript stores whatever it is given, so the device's language becomes the stored choice for
// later starts. If the device reports Unknown, that is stored and the next start asks again.
void LocalizationManager::LoadStartLanguage() {
    LoadScript(_currLanguage == SystemLanguage::Unknown ? DeviceInfo::systemLanguage()
                                                        : _currLanguage);
}

bool LocalizationManager::ReadTable(const std::string& code,
                                    std::unordered_map<std::string, std::string>& out) {
    const std::string path = kTablePathPrefix + code;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError("Text table " + path + " could not be loaded");
        return false;
    }
    std::vector<std::string> errors;
    // Errors do not by themselves reject a table: each is logged, and the parser's result alone
    // decides whether the table is used.
    bool usable = TextTable::Parse(*text, out, errors);
    for (const std::string& e : errors) Debug::LogError("Text table " + path + ": " + e);
    return usable;
}

// With the shipped lists Korean gives 1, while Turkish is not listed and gives English's 0. The
// result is a position in _language and is only a valid position in _localCode as long as the two
// lists stay parallel.
int LocalizationManager::LanguageToLocalIndex(SystemLanguage language) const {
    auto found = std::find(_language.begin(), _language.end(), language);
    if (found == _language.end())
        found = std::find(_language.begin(), _language.end(), SystemLanguage::English);
    if (found == _language.end()) {
        Debug::LogError("The language list lacks English; using its first entry");
        return 0;
    }
    return static_cast<int>(found - _language.begin());
}

std::string LocalizationManager::LanguageToLocalCode(SystemLanguage language) const {
    int index = LanguageToLocalIndex(language);
    // The lists are set separately, so the code list can be shorter than the language list; the
    // position is checked against the list it is about to index.
    if (index < 0 || index >= static_cast<int>(_localCode.size())) {
        Debug::LogError("No file code for language list entry " + std::to_string(index) +
                        "; using en");
        return "en";
    }
    return _localCode[static_cast<std::size_t>(index)];
}

SystemLanguage LocalizationManager::IndexToSystemLanguage(int index) const {
    if (index < 0 || index >= static_cast<int>(_language.size())) {
        Debug::LogError("No language at list entry " + std::to_string(index) + "; using English");
        return SystemLanguage::English;
    }
    return _language[static_cast<std::size_t>(index)];
}

// Covers more languages than the shipped list: Russian, for example, has fonts here although its
// text comes from the English table. Each pair is ordered light, then regular; Thai fills the
// light place with its Regular face and the regular place with its Bold one.
LocalizationManager::FontPaths LocalizationManager::LocalFontPaths(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English:
        case SystemLanguage::French:
        case SystemLanguage::German:
        case SystemLanguage::Portuguese:
        case SystemLanguage::Russian:
        case SystemLanguage::Spanish:
        case SystemLanguage::Turkish:
            return {"Fonts/Roboto-Thin_0", "Fonts/Roboto-Regular_0"};
        case SystemLanguage::Korean:
            return {"Fonts/NanumSquareL", "Fonts/NanumSquareR"};
        case SystemLanguage::Thai:
            return {"Fonts/NotoSansThai-Regular", "Fonts/NotoSansThai-Bold"};
        // The built-in font, with the ideographs in the letterforms of the language.
        case SystemLanguage::Japanese: {
            std::string builtin(FontLibrary::kBuiltinJapaneseFont);
            return {builtin, builtin};
        }
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: {
            std::string builtin(FontLibrary::kBuiltinChineseFont);
            return {builtin, builtin};
        }
        // Also serves Unknown, which Awake passes when no language is stored.
        default: {
            std::string builtin(FontLibrary::kBuiltinFont);
            return {builtin, builtin};
        }
    }
}

// Changes only the paths. Labels already on screen keep their font until they are set again.
void LocalizationManager::LoadLocalFont(SystemLanguage language) {
    FontPaths paths = LocalFontPaths(language);
    _currLightFont = std::move(paths.light);
    _currRegularFont = std::move(paths.regular);
}

}  // namespace tg
