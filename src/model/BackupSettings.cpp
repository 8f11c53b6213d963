#include "model/BackupSettings.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"

namespace tg {

namespace {

BackupSettings& Stored() {
    static BackupSettings settings;
    return settings;
}

bool& Loaded() {
    static bool loaded = false;
    return loaded;
}

void FromEnvironment(const char* variable, std::string& into) {
    if (const char* value = std::getenv(variable); value && *value) into = value;
}

bool IsHttps(const std::string& url) {
    return url.rfind("https://", 0) == 0 && url.size() > 8;
}

// An address that is not HTTPS is refused and the default stays.
void KeepHttpsOnly(std::string& url, const std::string& fallback, const char* what) {
    if (url.empty() || IsHttps(url)) return;
    Debug::LogError(std::string("backup settings: the ") + what +
                    " must be an https:// address; the default is used");
    url = fallback;
}

}  // namespace

std::string BackupSettings::AccountsBase() const {
    if (!accountsUrl.empty()) return accountsUrl;
    const std::size_t hostStart = url.find("://");
    const std::size_t pathStart =
        hostStart == std::string::npos ? std::string::npos : url.find('/', hostStart + 3);
    return pathStart == std::string::npos ? url : url.substr(0, pathStart);
}

std::optional<std::string> BackupSettings::ReadFile(const std::string& path,
                                                    BackupSettings& settings) {
    std::ifstream in(path);
    if (!in) return "cannot read " + path;
    std::stringstream text;
    text << in.rdbuf();
    auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return path + " is not a JSON object";
    const std::pair<const char*, std::string*> members[] = {
        {"url", &settings.url},
        {"ca_file", &settings.caFile},
        {"accounts_url", &settings.accountsUrl}};
    for (auto [name, into] : members) {
        auto it = json.find(name);
        if (it == json.end()) continue;
        if (!it->is_string()) return path + ": \"" + name + "\" must be a text";
        *into = it->get<std::string>();
    }
    return std::nullopt;
}

void BackupSettings::Reload() {
    BackupSettings settings;
    if (const char* file = std::getenv("TERRAGLOB_BACKUP_SETTINGS"); file && *file) {
        BackupSettings fromFile = settings;
        if (auto error = ReadFile(file, fromFile)) {
            Debug::LogError("backup settings: " + *error);
        } else {
            settings = fromFile;
        }
    }
    FromEnvironment("TERRAGLOB_BACKUP_URL", settings.url);
    FromEnvironment("TERRAGLOB_BACKUP_CA", settings.caFile);
    FromEnvironment("TERRAGLOB_ACCOUNTS_URL", settings.accountsUrl);
    KeepHttpsOnly(settings.url, kDefaultUrl, "backup address");
    KeepHttpsOnly(settings.accountsUrl, "", "accounts address");
    Stored() = settings;
    Loaded() = true;
}

const BackupSettings& BackupSettings::Current() {
    if (!Loaded()) Reload();
    return Stored();
}

}  // namespace tg
