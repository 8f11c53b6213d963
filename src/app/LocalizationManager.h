#pragma once
// LocalizationManager: the text table of the current language, the chosen language in the
// preference store ("LocalizationIndex", a SystemLanguage number), and the light and regular
// fonts of that language. One lives in the first scene for the whole run; a second copy (the
// first scene loaded again) destroys itself at once.
//
// A table is the XML asset "Language/VELD_" + code: <text><VELD><Key>value</Key>...</VELD></text>.
// A language we do not ship reads the English table but keeps its own number, so the player's
// device choice is remembered as it was.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/SystemLanguage.h"
#include "model/Country.h"
#include "model/Enums.h"

namespace tg {

class Text;

class LocalizationManager : public Component {
public:
    static inline LocalizationManager* _instance = nullptr;

    static constexpr const char* kLocalizationIndexKey = "LocalizationIndex";
    static constexpr const char* kTablePathPrefix = "Language/VELD_";

    // The light and the regular font resource path of a language (the font table).
    struct FontPaths {
        std::string light;
        std::string regular;
        bool operator==(const FontPaths&) const = default;
    };

    // The languages we ship, in the order of the language list, and the file code of each.
    static inline const std::vector<SystemLanguage> kShippedLanguages = {
        SystemLanguage::English,           SystemLanguage::Korean, SystemLanguage::Japanese,
        SystemLanguage::ChineseSimplified, SystemLanguage::French, SystemLanguage::German,
        SystemLanguage::Spanish,           SystemLanguage::Thai};
    static inline const std::vector<std::string> kShippedCodes = {"en", "ko", "ja", "zh",
                                                                  "fr", "de", "es", "th"};

    // The supported languages and their codes, parallel lists; set with the scene (the shipped
    // lists unless a scene says otherwise). English must be among them.
    std::vector<SystemLanguage> _language = kShippedLanguages;
    std::vector<std::string> _localCode = kShippedCodes;

    void Awake() override;
    void OnDestroy() override;

    // The value of `strId`; a missing key logs "ID does not exist. : " + key and gives "".
    std::string GetLocalizedString(std::string_view strId) const;
    // True when the current table holds `strId`.
    bool HasKey(std::string_view strId) const;

    // Sets the label to the value of `strId` in the regular or the light font. A missing key
    // logs "ID does not exist : " + key + " " + the label's object name, and the label keeps its
    // text and font.
    void SetLabelLocalization(std::string_view strId, Text* uiText, bool isRegular) const;
    // The same, with every `oldValue` in the value replaced by `newValue` first.
    void SetLabelLocalizationWithReplace(std::string_view strId, Text* uiText,
                                         std::string_view oldValue, std::string_view newValue,
                                         bool isRegular) const;
    // `text` with every occurrence of `oldValue` replaced by `newValue`.
    static std::string ReplaceAll(std::string text, std::string_view oldValue,
                                  std::string_view newValue);

    // Names by the shared key conventions.
    std::string GetCountryName(Country country) const;
    // Master and Expert have their own text; every other state reads as the beginner text.
    std::string GetDifficultyName(Enums::DifficultyState difficulty) const;
    std::string GetBuildingName(Country country, int tier) const;

    // Empties the table, stores `language` as the choice, takes its fonts and loads its table
    // (English for a language we do not ship, or when its own table is missing or broken).
    void LoadScript(SystemLanguage language);
    // At start: the stored choice, or the device's language on the very first start.
    void LoadStartLanguage();

    SystemLanguage GetCurrentSystemLanguage() const { return _currLanguage; }
    int GetLocalizedTextCount() const { return static_cast<int>(_scriptDictionary.size()); }
    // The light font (a font resource path, as labels take it).
    const std::string& GetCurrentFont() const { return _currLightFont; }
    const std::string& GetRegularFont() const { return _currRegularFont; }

    // Position of `language` in _language; a language not in it gives English's position.
    int LanguageToLocalIndex(SystemLanguage language) const;
    std::string LanguageToLocalCode(SystemLanguage language) const;
    SystemLanguage IndexToSystemLanguage(int index) const;

    // Sets the two fonts from the font table, by the raw language number.
    void LoadLocalFont(SystemLanguage language);
    static FontPaths LocalFontPaths(SystemLanguage language);

    const std::unordered_map<std::string, std::string>& table() const { return _scriptDictionary; }

private:
    // Reads the table of `code` into `out`, logging what is wrong with it; false if unusable.
    static bool ReadTable(const std::string& code,
                          std::unordered_map<std::string, std::string>& out);

    std::unordered_map<std::string, std::string> _scriptDictionary;
    std::string _currLightFont;
    std::string _currRegularFont;
    SystemLanguage _currLanguage = SystemLanguage::Unknown;
};

}  // namespace tg
