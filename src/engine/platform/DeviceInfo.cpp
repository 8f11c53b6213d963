/*
 * Answers questions about the machine from Linux system files, uname, the host name, SDL and the
 * environment, falling back step by step when a source is missing. Answers are not cached: a call
 * reads its sources again unless an override is set for the machine id or the language. The
 * language lookup passes each candidate locale through LanguageFromLocale, where Unknown means
 * that the next one is tried. The two overrides are shared values without a lock, so set them
 * before other threads ask.
 */
#include "engine/platform/DeviceInfo.h"

#include <SDL.h>
#include <openssl/evp.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/TextUtil.h"

namespace tg {
namespace {

// Changing the salt changes every device's id, so it is versioned and never edited.
constexpr std::string_view kDeviceIdSalt = "terraglob-device-v1";

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation. An empty optional means no override, which differs from pinning Unknown.
std::optional<SystemLanguage>& LanguageOverride() {
    static std::optional<SystemLanguage> value;
    return value;
}

std::optional<std::string>& MachineIdOverride() {
    static std::optional<std::string> value;
    return value;
}

// The first line of a small system file, trimmed; empty when missing or unreadable.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (!in || !std::getline(in, line)) return {};
    return TrimSpace(line);
}

std::string HostName() {
    // One byte less than the buffer is offered, so the zeroed last byte still ends the text if a
    // long name is cut without a terminator.
    std::array<char, 256> buffer{};
    if (gethostname(buffer.data(), buffer.size() - 1) != 0) return {};
    return buffer.data();
}

std::string MachineId() {
    // The test is for presence, not content, so a pinned empty id is used as it stands.
    if (const auto& pinned = MachineIdOverride()) return *pinned;
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = ReadFirstLine(path);
        if (!id.empty()) return id;
    }
    return HostName();
}

std::string Sha256Hex(std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
        Debug::LogError("DeviceInfo: SHA-256 failed");
        return {};
    }
    static const char* hex = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first: byte 0xa3 gives "a" then "3". The 32 bytes of a SHA-256
        // digest become 64 characters.
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 0x0f];
    }
    return text;
}

// PRETTY_NAME from os-release, without its quotes.
std::string DistributionName() {
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(path);
        std::string line;
        while (in && std::getline(in, line)) {
            if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
            std::string value = TrimSpace(std::string_view(line).substr(12));
            // Quotes go only as a matching pair, and the size check keeps a lone quote from
            // counting as both ends.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            // The first matching line settles it, even with an empty value; the second file is
            // read only if the first has no such line.
            return value;
        }
    }
    return {};
}

// Splits "zh_Hant_TW.UTF-8@mod" into lower-case parts {"zh", "hant", "tw"}.
std::vector<std::string> LocaleParts(const std::string& locale) {
    // With neither mark present find_first_of gives npos, and substr keeps the whole text.
    std::string code = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    std::string current;
    for (char c : code) {
        if (c == '_' || c == '-') {
            parts.push_back(ToLowerAscii(current));
            current.clear();
        } else {
            current += c;
        }
    }
    // The last part has no separator after it, so it is added here. The result therefore has at
    // least one part, even for an empty locale, and callers may use front() without a check.
    parts.push_back(ToLowerAscii(TrimSpace(current)));
    if (!parts.empty()) parts.front() = TrimSpace(parts.front());
    return parts;
}

SystemLanguage ChineseVariant(const std::vector<std::string>& parts) {
    // Starts after the language itself. The first telling part wins, so "zh_Hant_CN" is
    // Traditional although its country alone would say Simplified.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part == "hant" || part == "tw" || part == "hk" || part == "mo")
            return SystemLanguage::ChineseTraditional;
        if (part == "hans" || part == "cn" || part == "sg")
            return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::ChineseSimplified;
}

// Tries each ':'-separated entry of an environment variable (LANGUAGE holds a list).
std::optional<SystemLanguage> LanguageFromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value) return std::nullopt;
    std::string_view list(value);
    while (!list.empty()) {
        std::size_t colon = list.find(':');
        // For "xx:ko" the first entry is "xx", which maps to nothing, and dropping 3 characters
        // leaves "ko". Without a colon substr takes all that is left.
        std::string entry(list.substr(0, colon));
        SystemLanguage language = DeviceInfo::LanguageFromLocale(entry);
        if (language != SystemLanguage::Unknown) return language;
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    return std::nullopt;
}

}  // namespace

std::string DeviceInfo::deviceUniqueIdentifier() {
    std::string material = MachineId();
    // Must stay the same text in the same order, or the id of an unchanged machine changes. An
    // empty result means that hashing failed.
    material += kDeviceIdSalt;
    return Sha256Hex(material);
}

std::string DeviceInfo::operatingSystem() {
    utsname info{};
    std::string text = "Linux";
    if (uname(&info) == 0) text = std::string(info.sysname) + " " + info.release;
    std::string distribution = DistributionName();
    if (!distribution.empty()) text += " (" + distribution + ")";
    return text;
}

std::string DeviceInfo::deviceModel() {
    std::string model = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (!model.empty()) return model;
    utsname info{};
    if (uname(&info) == 0) return info.machine;
    return "unknown";
}

std::string DeviceInfo::deviceName() {
    return HostName();
}

SystemLanguage DeviceInfo::systemLanguage() {
    if (const auto& pinned = LanguageOverride()) return *pinned;

#if SDL_VERSION_ATLEAST(2, 0, 14)
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        SystemLanguage found = SystemLanguage::Unknown;
        // SDL ends the array with an entry whose language is null; country may be null in a real
        // entry.
        for (SDL_Locale* locale = locales; locale->language; ++locale) {
            std::string code = locale->language;
            if (locale->country) code += std::string("_") + locale->country;
            found = LanguageFromLocale(code);
            // Leaves the loop rather than the function, so the array is freed whether or not a
            // language was found.
            if (found != SystemLanguage::Unknown) break;
        }
        SDL_free(locales);
        if (found != SystemLanguage::Unknown) return found;
    }
#endif
    // LANGUAGE comes first as the user's priority list, then the locale variables from the
    // strongest to the general default. One that is unset or maps to nothing passes on to the
    // next.
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto language = LanguageFromEnvironment(variable)) return *language;
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceInfo::LanguageFromLocale(const std::string& locale) {
    using L = SystemLanguage;
    // Keys are lower case to match LocaleParts. The old codes "iw" and "in" stand beside "he" and
    // "id"; "zh" is absent because its variant depends on the later parts.
    static const std::unordered_map<std::string, SystemLanguage> byCode = {
        {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},
        {"be", L::Belarusian},    {"bg", L::Bulgarian},     {"ca", L::Catalan},
        {"cs", L::Czech},         {"da", L::Danish},        {"nl", L::Dutch},
        {"en", L::English},       {"et", L::Estonian},      {"fo", L::Faroese},
        {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},
        {"el", L::Greek},         {"he", L::Hebrew},        {"iw", L::Hebrew},
        {"hu", L::Hungarian},     {"is", L::Icelandic},     {"id", L::Indonesian},
        {"in", L::Indonesian},    {"it", L::Italian},       {"ja", L::Japanese},
        {"ko", L::Korean},        {"lv", L::Latvian},       {"lt", L::Lithuanian},
        {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"no", L::Norwegian},
        {"pl", L::Polish},        {"pt", L::Portuguese},    {"ro", L::Romanian},
        {"ru", L::Russian},       {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian},
        {"bs", L::SerboCroatian}, {"sh", L::SerboCroatian}, {"sk", L::Slovak},
        {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},
        {"th", L::Thai},          {"tr", L::Turkish},       {"uk", L::Ukrainian},
        {"vi", L::Vietnamese},
    };
    std::vector<std::string> parts = LocaleParts(locale);
    const std::string& language = parts.front();
    if (language.empty() || language == "c" || language == "posix") return L::Unknown;
    if (language == "zh") return ChineseVariant(parts);
    auto found = byCode.find(language);
    return found == byCode.end() ? L::Unknown : found->second;
}

void DeviceInfo::OverrideSystemLanguage(std::optional<SystemLanguage> language) {
    LanguageOverride() = language;
}

void DeviceInfo::OverrideMachineId(std::optional<std::string> machineId) {
    MachineIdOverride() = std::move(machineId);
}

}  // namespace tg
