#pragma once
// DeviceInfo: what the game may know about the machine it runs on.
#include <optional>
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace tg {

class DeviceInfo {
public:
    // SHA-256 (hex) of the machine id with the application's salt: stable per machine,
    // never the raw id.
    static std::string deviceUniqueIdentifier();
    // e.g. "Linux 6.1.0 (Debian GNU/Linux 12)"
    static std::string operatingSystem();
    static std::string deviceModel();
    static std::string deviceName();
    // The first preferred locale of the user mapped to a SystemLanguage number
    // (SDL_GetPreferredLocales, then LANG); Unknown when nothing maps.
    static SystemLanguage systemLanguage();
    // Maps a locale code such as "ko", "ko_KR.UTF-8", "zh-Hans", "zh_TW" to a language.
    static SystemLanguage LanguageFromLocale(const std::string& locale);

    // Tests and the command line can pin the language and the machine id.
    static void OverrideSystemLanguage(std::optional<SystemLanguage> language);
    static void OverrideMachineId(std::optional<std::string> machineId);
};

}  // namespace tg
